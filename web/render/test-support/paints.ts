// Fills and strokes for test scenes, loadable in Node and in the browser alike.
import type { Fill, Stroke } from '../../model/graph/nodes/paint-types'

export const solid = (r: number, g: number, b: number, a = 1, opacity = 1): Fill => ({ type: 'SOLID', color: { r, g, b, a }, opacity, visible: true })
export const stroke = (weight: number, align: Stroke['align'], fields: Partial<Stroke> = {}): Stroke => ({ color: { r: 0, g: 0, b: 0, a: 1 }, weight, opacity: 1, visible: true, align, ...fields })

/** A linear gradient across the box from red on the left to blue on the right. */
export const redToBlue = (): Fill => ({
  ...solid(0, 0, 0),
  type: 'GRADIENT_LINEAR',
  gradientStops: [
    { position: 0, color: { r: 1, g: 0, b: 0, a: 1 } },
    { position: 1, color: { r: 0, g: 0, b: 1, a: 1 } },
  ],
  gradientTransform: { m00: 1, m01: 0, m02: 0, m10: 0, m11: 1, m12: 0.5 },
})
