// SVG path data of the node geometries: encoded outlines, vector networks, ellipse arcs and rings, rounded
// rectangles with independent corners, and polygon and star points.
import { commandsBlobToPathText } from '../../../model/graph/geometry/commands-blob'
import { polygonPoints } from '../../../model/graph/geometry/shape-points'
import type { ArcData, SceneNode } from '../../../model/graph/nodes/node-types'
import type { VectorNetwork, VectorSegment } from '../../../model/graph/nodes/vector-types'
import { nodeCornerRadii } from '../../geometry/corner-radii'
import { num } from './svg-xml'

const format = (value: number, digits: number | null) => (digits === null ? String(value) : num(value, digits))

/** Path data of an encoded outline; decoding stops at an unknown command or a point cut short. */
export function commandsBlobToSvgPath(blob: Uint8Array, digits: number | null = 2): string {
  return commandsBlobToPathText(blob, (value) => format(value, digits))
}

function segmentPath(network: VectorNetwork, segment: VectorSegment, forward: boolean, digits: number | null): string {
  const from = network.vertices[forward ? segment.start : segment.end]
  const to = network.vertices[forward ? segment.end : segment.start]
  if (!from || !to) return ''
  const { tangentStart: ts, tangentEnd: te } = segment
  const f = (value: number) => format(value, digits)
  if ([ts.x, ts.y, te.x, te.y].every((value) => Math.abs(value) < 0.001)) return `L${f(to.x)} ${f(to.y)}`
  const start = network.vertices[segment.start]!
  const end = network.vertices[segment.end]!
  const c1 = forward ? { x: start.x + ts.x, y: start.y + ts.y } : { x: end.x + te.x, y: end.y + te.y }
  const c2 = forward ? { x: end.x + te.x, y: end.y + te.y } : { x: start.x + ts.x, y: start.y + ts.y }
  return `C${f(c1.x)} ${f(c1.y)} ${f(c2.x)} ${f(c2.y)} ${f(to.x)} ${f(to.y)}`
}

const touches = (segment: VectorSegment, vertex: number) => segment.start === vertex || segment.end === vertex

function loopPath(network: VectorNetwork, loop: readonly number[], digits: number | null): string {
  const segments = loop.map((index) => network.segments[index]).filter((segment): segment is VectorSegment => !!segment)
  const first = segments[0]
  if (!first) return ''
  const next = segments[1]
  const startVertex = next && touches(next, first.start) && !touches(next, first.end) ? first.end : first.start
  const at = (vertex: number) => network.vertices[vertex]
  const origin = at(startVertex)
  if (!origin) return ''
  let path = `M${format(origin.x, digits)} ${format(origin.y, digits)}`
  let current = startVertex
  let jumped = false
  for (const segment of segments) {
    if (!touches(segment, current)) {
      const start = at(segment.start)
      if (start) path += `M${format(start.x, digits)} ${format(start.y, digits)}`
      jumped = true
      current = segment.start
    }
    const forward = segment.start === current
    path += segmentPath(network, segment, forward, digits)
    current = forward ? segment.end : segment.start
  }
  if (!jumped && current === startVertex) path += 'Z'
  return path
}

/** Chains of segments that share vertices, each as the list of its segment indices in walking order. */
function chains(network: VectorNetwork): number[][] {
  const used = new Set<number>()
  // Takes unused segments from `vertex` on, one after another, handing each to `add`.
  const walk = (vertex: number, add: (index: number) => void) => {
    for (let index = network.segments.findIndex((segment, k) => !used.has(k) && touches(segment, vertex)); index >= 0; index = network.segments.findIndex((segment, k) => !used.has(k) && touches(segment, vertex))) {
      used.add(index)
      add(index)
      const segment = network.segments[index]!
      vertex = segment.start === vertex ? segment.end : segment.start
    }
  }
  const result: number[][] = []
  for (let k = 0; k < network.segments.length; k++) {
    if (used.has(k)) continue
    used.add(k)
    const chain = [k]
    walk(network.segments[k]!.end, (index) => chain.push(index))
    walk(network.segments[k]!.start, (index) => chain.unshift(index))
    result.push(chain)
  }
  return result
}

/** One path per region (its loops together), or one path of every segment chained when there are no regions. */
export function vectorNetworkToSvgPaths(network: VectorNetwork, digits: number | null = 2): string[] {
  if (network.regions.length > 0) return network.regions.map((region) => region.loops.map((loop) => loopPath(network, loop, digits)).join(''))
  const text = chains(network)
    .map((chain) => loopPath(network, chain, digits))
    .join('')
  return text ? [text] : []
}

type Box = Pick<SceneNode, 'width' | 'height'>

const FULL_TURN = 2 * Math.PI - 0.001

function point(cx: number, cy: number, rx: number, ry: number, angle: number): string {
  return `${num(cx + rx * Math.cos(angle))} ${num(cy + ry * Math.sin(angle))}`
}

/** A closed ellipse outline of two half arcs from `angle`, drawn clockwise or, reversed, anticlockwise. */
function fullEllipse(cx: number, cy: number, rx: number, ry: number, angle: number, reversed: boolean): string {
  const sweep = reversed ? 0 : 1
  const half = reversed ? -Math.PI : Math.PI
  const arc = (to: number) => `A${num(rx)} ${num(ry)} 0 0 ${sweep} ${point(cx, cy, rx, ry, to)}`
  return `M${point(cx, cy, rx, ry, angle)}${arc(angle + half)}${arc(angle + 2 * half)}Z`
}

/**
 * Path data of an ellipse's arc, pie, ring or whole outline. A full ring is its outer ellipse and its inner one
 * reversed, to be filled with the even-odd rule.
 */
export function ellipseArcPath(node: Box, arc: ArcData): { d: string; evenOdd: boolean } {
  const cx = node.width / 2
  const cy = node.height / 2
  const q = arc.innerRadius > 0 ? arc.innerRadius : 0
  const sweepAngle = arc.endingAngle - arc.startingAngle
  if (Math.abs(sweepAngle) >= FULL_TURN) {
    const outer = fullEllipse(cx, cy, cx, cy, arc.startingAngle, false)
    if (q === 0) return { d: outer, evenOdd: false }
    const inner = fullEllipse(cx, cy, cx * q, cy * q, arc.startingAngle, true)
    return { d: outer + inner, evenOdd: true }
  }
  const large = Math.abs(sweepAngle) > Math.PI ? 1 : 0
  const sweep = arc.endingAngle > arc.startingAngle ? 1 : 0
  let d = `M${point(cx, cy, cx, cy, arc.startingAngle)}A${num(cx)} ${num(cy)} 0 ${large} ${sweep} ${point(cx, cy, cx, cy, arc.endingAngle)}`
  if (q > 0) {
    d += `L${point(cx, cy, cx * q, cy * q, arc.endingAngle)}`
    d += `A${num(cx * q)} ${num(cy * q)} 0 ${large} ${1 - sweep} ${point(cx, cy, cx * q, cy * q, arc.startingAngle)}Z`
  } else {
    d += `L${num(cx)} ${num(cy)}Z`
  }
  return { d, evenOdd: false }
}

type Corners = Pick<SceneNode, 'width' | 'height' | 'topLeftRadius' | 'topRightRadius' | 'bottomRightRadius' | 'bottomLeftRadius'>

export function roundedRectPath(node: Corners): string {
  const w = node.width
  const h = node.height
  const limit = (radius: number) => Math.max(0, Math.min(radius, w / 2, h / 2))
  const tl = limit(node.topLeftRadius)
  const tr = limit(node.topRightRadius)
  const br = limit(node.bottomRightRadius)
  const bl = limit(node.bottomLeftRadius)
  const arc = (r: number, x: number, y: number) => (r > 0 ? `A${num(r)} ${num(r)} 0 0 1 ${num(x)} ${num(y)}` : '')
  return (
    `M${num(tl)} 0L${num(w - tr)} 0${arc(tr, w, tr)}` +
    `L${num(w)} ${num(h - br)}${arc(br, w - br, h)}` +
    `L${num(bl)} ${num(h)}${arc(bl, 0, h - bl)}` +
    `L0 ${num(tl)}${arc(tl, tl, 0)}Z`
  )
}

export function polygonPointsText(node: Pick<SceneNode, 'type' | 'width' | 'height' | 'pointCount' | 'starInnerRadius'>): string {
  return polygonPoints(node)
    .map((p) => `${num(p.x)},${num(p.y)}`)
    .join(' ')
}

export interface OutlinePath {
  d: string
  evenOdd: boolean
}

const WHOLE_ELLIPSE: ArcData = { startingAngle: 0, endingAngle: 2 * Math.PI, innerRadius: 0 }

/** The closed outline of a box, ellipse (arc, ring), polygon or star as path data; null for other kinds. */
export function shapeOutlinePath(node: SceneNode): OutlinePath | null {
  switch (node.type) {
    case 'ELLIPSE':
      return ellipseArcPath(node, node.arcData ?? WHOLE_ELLIPSE)
    case 'STAR':
    case 'POLYGON':
      return { d: `M${polygonPoints(node).map((p) => `${num(p.x)} ${num(p.y)}`).join('L')}Z`, evenOdd: false }
    case 'LINE':
    case 'VECTOR':
    case 'GROUP':
    case 'TEXT':
      return null
    default: {
      const [topLeftRadius, topRightRadius, bottomRightRadius, bottomLeftRadius] = nodeCornerRadii(node)
      return { d: roundedRectPath({ width: node.width, height: node.height, topLeftRadius, topRightRadius, bottomRightRadius, bottomLeftRadius }), evenOdd: false }
    }
  }
}
