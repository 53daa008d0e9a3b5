import { arrowCapExtent } from './arrows'
import type { Effect, Stroke, StrokeCap } from '../nodes/paint-types'
import type { VectorNetwork } from '../nodes/vector-types'

/** Pixels added beyond the node box on each side. */
export interface EdgeOutsets {
  left: number
  right: number
  top: number
  bottom: number
}

/** How far visible strokes (and their arrowheads) reach beyond the node box. */
export function strokeOutset(strokes: readonly Stroke[], nodeCap: StrokeCap, network: VectorNetwork | null): number {
  let outset = arrowCapExtent(strokes, nodeCap, network)
  for (const stroke of strokes) {
    if (!stroke.visible) continue
    if (stroke.align === 'CENTER') outset = Math.max(outset, stroke.weight / 2)
    else if (stroke.align === 'OUTSIDE') outset = Math.max(outset, stroke.weight)
  }
  return outset
}

// Inner shadows and background blurs draw inside the node.
const OUTER_EFFECTS = new Set(['DROP_SHADOW', 'LAYER_BLUR', 'FOREGROUND_BLUR'])

/** Outsets of visible drop shadows and layer blurs: radius + spread, widened by the offset on its side. */
export function effectOutsets(effects: readonly Effect[]): EdgeOutsets {
  const outsets = { left: 0, right: 0, top: 0, bottom: 0 }
  for (const effect of effects) {
    if (!effect.visible || !OUTER_EFFECTS.has(effect.type)) continue
    const extent = (effect.radius ?? 0) + (effect.spread ?? 0)
    const dx = effect.offset?.x ?? 0
    const dy = effect.offset?.y ?? 0
    outsets.left = Math.max(outsets.left, extent + Math.max(0, -dx))
    outsets.right = Math.max(outsets.right, extent + Math.max(0, dx))
    outsets.top = Math.max(outsets.top, extent + Math.max(0, -dy))
    outsets.bottom = Math.max(outsets.bottom, extent + Math.max(0, dy))
  }
  return outsets
}
