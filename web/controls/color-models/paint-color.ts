// How a colour chosen in a picker lands on a paint, and how OkHCL channels show as percentages.
import type { Color } from '../../model/graph/nodes/basic-types'
import type { Fill, Stroke } from '../../model/graph/nodes/paint-types'
import { clamp } from './color-spaces'

/**
 * The colour's alpha becomes the paint's opacity and the stored colour is opaque: a paint's effective
 * alpha is colour alpha × opacity, so keeping the alpha in both would count it twice.
 */
export function paintColorChanges(color: Color): Pick<Fill & Stroke, 'color' | 'opacity'> {
  return { color: { ...color, a: 1 }, opacity: color.a }
}

export function withPaintColor<T extends Fill | Stroke>(paint: T, color: Color): T {
  return { ...paint, ...paintColorChanges(color) }
}

/** An OkHCL channel of 0..1 as the percentage its field shows. */
export const okhclPercent = (value: number) => value * 100

/** A typed percentage back to a 0..1 OkHCL channel. */
export const okhclFromPercent = (percent: number) => clamp(percent / 100, 0, 1)
