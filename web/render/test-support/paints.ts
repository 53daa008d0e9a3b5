// Fills and strokes for test scenes, loadable in Node and in the browser alike.
import type { Fill, Stroke } from '../../model/graph/nodes/paint-types'

export const solid = (r: number, g: number, b: number, a = 1, opacity = 1): Fill => ({ type: 'SOLID', color: { r, g, b, a }, opacity, visible: true })
export const stroke = (weight: number, align: Stroke['align'], fields: Partial<Stroke> = {}): Stroke => ({ color: { r: 0, g: 0, b: 0, a: 1 }, weight, opacity: 1, visible: true, align, ...fields })
