// The fills and strokes of a flattened SVG path: solid colours and linear or radial gradients.
import type { Color, Point, Rect } from '../../model/graph/nodes/basic-types'
import { parseColor } from '../../model/graph/nodes/color'
import type { Fill, GradientStop, Stroke, StrokeCap, StrokeJoin } from '../../model/graph/nodes/paint-types'
import svgpath from 'svgpath'
import { localReference, type FlatPath } from './svg-reading'

export interface ViewMapping {
  scaleX: number
  scaleY: number
  offsetX: number
  offsetY: number
  /** The view box origin. */
  x: number
  y: number
}

const CAPS: Record<string, StrokeCap> = { butt: 'NONE', round: 'ROUND', square: 'SQUARE' }
const JOINS: Record<string, StrokeJoin> = { miter: 'MITER', round: 'ROUND', bevel: 'BEVEL' }

function colorOf(text: string, defaultColor: string): Color {
  return parseColor(text.trim().toLowerCase() === 'currentcolor' ? defaultColor : text)
}

const solid = (color: Color): Fill => ({ type: 'SOLID', color: { ...color, a: 1 }, opacity: color.a, visible: true })

function fraction(value: string | null, fallback: number): number {
  if (value === null || value.trim() === '') return fallback
  const text = value.trim()
  const amount = Number.parseFloat(text)
  if (!Number.isFinite(amount)) return fallback
  return text.endsWith('%') ? amount / 100 : amount
}

function stopsOf(gradient: Element): GradientStop[] {
  const stops = [...gradient.children].filter((child) => child.localName === 'stop')
  return stops
    .map((stop, index) => {
      const style = new Map((stop.getAttribute('style') ?? '').split(';').map((part) => part.split(':').map((s) => s.trim()) as [string, string]))
      const color = parseColor(style.get('stop-color') ?? stop.getAttribute('stop-color') ?? '#000000')
      const alpha = fraction(style.get('stop-opacity') ?? stop.getAttribute('stop-opacity'), 1)
      const position = Math.max(0, Math.min(1, fraction(stop.getAttribute('offset'), index === 0 ? 0 : 1)))
      return { color: { ...color, a: color.a * Math.max(0, Math.min(1, alpha)) }, position }
    })
    .sort((a, b) => a.position - b.position)
}

/** A point of user space mapped by the gradient's own transform, the path's transform and the view mapping. */
function mapUserPoint(point: Point, transform: string, mapping: ViewMapping): Point {
  const path = svgpath(`M${point.x} ${point.y}`).transform(transform)
  const [x = 0, y = 0] = (path.toString().match(/[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?/g) ?? []).map(Number)
  return { x: (x - mapping.x) * mapping.scaleX + mapping.offsetX, y: (y - mapping.y) * mapping.scaleY + mapping.offsetY }
}

function gradientFill(gradient: Element, path: FlatPath, bounds: Rect, mapping: ViewMapping): Fill | null {
  const stops = stopsOf(gradient)
  if (stops.length === 0 || !(bounds.width > 0 && bounds.height > 0)) return null
  const userSpace = gradient.getAttribute('gradientUnits') === 'userSpaceOnUse'
  const at = (name: string, fallback: number) => fraction(gradient.getAttribute(name), fallback)
  const toBox = (point: Point): Point => {
    if (!userSpace) return point
    const mapped = mapUserPoint(point, `${path.transform} ${gradient.getAttribute('gradientTransform') ?? ''}`, mapping)
    return { x: (mapped.x - bounds.x) / bounds.width, y: (mapped.y - bounds.y) / bounds.height }
  }
  const base = { color: stops[0]!.color, opacity: 1, visible: true, gradientStops: stops }
  if (gradient.localName === 'linearGradient') {
    const u = toBox({ x: at('x1', 0), y: at('y1', 0) })
    const v = toBox({ x: at('x2', userSpace ? 0 : 1), y: at('y2', 0) })
    const f = { x: v.x - u.x, y: v.y - u.y }
    return { ...base, type: 'GRADIENT_LINEAR', gradientTransform: { m00: f.x, m01: -f.y, m02: u.x, m10: f.y, m11: f.x, m12: u.y } }
  }
  const [cx, cy, r] = [at('cx', 0.5), at('cy', 0.5), at('r', 0.5)]
  const e = toBox({ x: cx, y: cy })
  const t = toBox({ x: cx + r, y: cy })
  const n = toBox({ x: cx, y: cy + r })
  return { ...base, type: 'GRADIENT_RADIAL', gradientTransform: { m00: t.x - e.x, m01: n.x - e.x, m02: e.x, m10: t.y - e.y, m11: n.y - e.y, m12: e.y } }
}

/** The path's fills; `bounds` is its network's box, for gradients. */
export function pathFills(path: FlatPath, byId: Map<string, Element>, bounds: Rect, mapping: ViewMapping, defaultColor: string): Fill[] {
  if (path.fill === null) return path.stroke === null ? [solid(parseColor(defaultColor))] : []
  const reference = localReference(path.fill)
  if (reference !== null) {
    const gradient = byId.get(reference)
    if (gradient?.localName === 'linearGradient' || gradient?.localName === 'radialGradient') {
      const fill = gradientFill(gradient, path, bounds, mapping)
      return fill ? [fill] : []
    }
    return []
  }
  return [solid(colorOf(path.fill, defaultColor))]
}

export function pathStrokes(path: FlatPath, mapping: ViewMapping, defaultColor: string): Stroke[] {
  if (path.stroke === null || localReference(path.stroke) !== null) return []
  const color = colorOf(path.stroke, defaultColor)
  return [
    {
      color: { ...color, a: 1 },
      weight: path.strokeWidth * Math.min(mapping.scaleX, mapping.scaleY),
      opacity: color.a,
      visible: true,
      align: 'CENTER',
      cap: CAPS[path.strokeCap.toLowerCase()] ?? 'NONE',
      join: JOINS[path.strokeJoin.toLowerCase()] ?? 'MITER',
    },
  ]
}
