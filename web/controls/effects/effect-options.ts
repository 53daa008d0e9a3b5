// The effect types offered, the default new effect, and what a change of type resets.
import type { Effect, EffectType } from '../../model/graph/nodes/paint-types'

export const EFFECT_OPTIONS: readonly { value: EffectType; label: string }[] = [
  { value: 'DROP_SHADOW', label: 'Drop shadow' },
  { value: 'INNER_SHADOW', label: 'Inner shadow' },
  { value: 'LAYER_BLUR', label: 'Layer blur' },
  { value: 'BACKGROUND_BLUR', label: 'Background blur' },
  { value: 'FOREGROUND_BLUR', label: 'Foreground blur' },
]

export const isShadow = (type: EffectType) => type === 'DROP_SHADOW' || type === 'INNER_SHADOW'

export function createDefaultEffect(): Effect {
  return {
    type: 'DROP_SHADOW',
    color: { r: 0, g: 0, b: 0, a: 0.25 },
    offset: { x: 0, y: 4 },
    radius: 4,
    spread: 0,
    visible: true,
    blendMode: 'NORMAL',
    showShadowBehindNode: false,
  }
}

/** A shadow gets the default offset when it was no shadow; a blur loses its offset; shadow to shadow keeps it. */
export function typeChanges(from: EffectType, to: EffectType): Partial<Effect> {
  if (isShadow(to)) return isShadow(from) ? { type: to } : { type: to, offset: { x: 0, y: 4 }, spread: 0 }
  return { type: to, offset: { x: 0, y: 0 }, spread: 0 }
}

/** The open effect after effect `removed` is gone: closed when it was that one, one down when behind it. */
export function expandedAfterRemove(expanded: number | null, removed: number): number | null {
  if (expanded === null || expanded === removed) return null
  return expanded > removed ? expanded - 1 : expanded
}
