// Where the selection's resize handles, rotation knob and corner rotation zones are hit. Sizes are
// screen pixels, divided by the zoom into canvas units.
import type { Point, Rect } from '../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { handlePoints, type NodeLookup } from '../../model/graph/tree/transform'
import { fitTextPathBox, sampleTextPath, textPathSvgData } from '../../render/text/text-path'
import { resizeCursorAngle } from './handle-cursors'

export type HandleName = 'nw' | 'n' | 'ne' | 'e' | 'se' | 's' | 'sw' | 'w'
export type CornerName = 'nw' | 'ne' | 'se' | 'sw'

const HANDLE_ORDER: readonly HandleName[] = ['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w']
const CORNERS: readonly CornerName[] = ['nw', 'ne', 'se', 'sw']
const HANDLE_RADIUS = 6
const KNOB_OFFSET = 24
const ZONE_OUTER = 16

/** The node's own box, or for text along a measurable path the box fitted to its glyphs. */
export function handleBox(node: SceneNode): Rect | undefined {
  const { textPathData: data, textPathBox: box } = node
  if (!data || !box || !sampleTextPath(textPathSvgData(data, box))) return undefined
  const fitted = node.derivedTextGlyphs?.length ? fitTextPathBox(data, box, node.derivedTextGlyphs) : box
  return [fitted.x, fitted.y, fitted.width, fitted.height].every(Number.isFinite) ? fitted : box
}

const within = (a: Point, x: number, y: number, radius: number) => Math.hypot(a.x - x, a.y - y) <= radius

export function resizeHandleAt(x: number, y: number, node: SceneNode, graph: NodeLookup, zoom = 1): { handle: HandleName; rotation: number } | null {
  const points = handlePoints(node, graph, handleBox(node))
  const handle = HANDLE_ORDER.find((name) => within(points[name], x, y, HANDLE_RADIUS / zoom))
  return handle ? { handle, rotation: resizeCursorAngle(handle, node, graph) } : null
}

/** The knob sits beyond the top edge's midpoint, along the box's own upward direction. */
export function rotationKnobHit(x: number, y: number, node: SceneNode, graph: NodeLookup, zoom = 1): boolean {
  const { nw, ne, sw, se } = handlePoints(node, graph, handleBox(node))
  const top = { x: (nw.x + ne.x) / 2, y: (nw.y + ne.y) / 2 }
  const dx = top.x - (sw.x + se.x) / 2
  const dy = top.y - (sw.y + se.y) / 2
  const length = Math.hypot(dx, dy) || 1
  const knob = { x: top.x + (dx / length) * (KNOB_OFFSET / zoom), y: top.y + (dy / length) * (KNOB_OFFSET / zoom) }
  return within(knob, x, y, HANDLE_RADIUS / zoom)
}

/**
 * A ring around each corner on its outer side, judged in screen axes: the corner whose ring holds the
 * point, trying `nw`, `ne`, `se`, `sw`.
 */
export function rotationZoneAt(x: number, y: number, node: SceneNode, graph: NodeLookup, zoom = 1): CornerName | null {
  const points = handlePoints(node, graph, handleBox(node))
  for (const corner of CORNERS) {
    const p = points[corner]
    const distance = Math.hypot(x - p.x, y - p.y)
    if (distance <= HANDLE_RADIUS / zoom || distance > ZONE_OUTER / zoom) continue
    const left = corner.endsWith('w') ? x < p.x : x > p.x
    const up = corner.startsWith('n') ? y < p.y : y > p.y
    if (left && up) return corner
  }
  return null
}
