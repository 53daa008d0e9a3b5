// Which ruler guide lies under a point of the canvas element, and the distance line shown while a
// guide of a top-level frame is dragged.
import { mapPoint } from '../../model/graph/geometry/matrix'
import type { Point, Rect } from '../../model/graph/nodes/basic-types'
import type { RulerGuide, SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { absoluteBounds, absoluteTransform } from '../../model/graph/tree/transform'

export interface GuideView {
  panX: number
  panY: number
  zoom: number
  width: number
  height: number
}

export interface GuideHit {
  ownerId: string
  guideId: string
  axis: 'x' | 'y'
  position: number
  distance: number
}

export interface GuideRedline {
  segment: { axis: 'x' | 'y'; from: number; to: number; value: number; cross: number }
  targetId: string
}

/** A page guide crosses the whole view; a frame's guide spans exactly its owner. */
function screenSegment(owner: SceneNode, guide: RulerGuide, graph: SceneGraph, view: GuideView): [Point, Point] {
  const toScreen = (p: Point): Point => ({ x: p.x * view.zoom + view.panX, y: p.y * view.zoom + view.panY })
  if (owner.type === 'CANVAS') {
    if (guide.axis === 'x') {
      const x = guide.position * view.zoom + view.panX
      return [{ x, y: 0 }, { x, y: view.height }]
    }
    const y = guide.position * view.zoom + view.panY
    return [{ x: 0, y }, { x: view.width, y }]
  }
  const m = absoluteTransform(owner, graph)
  const ends: [Point, Point] = guide.axis === 'x'
    ? [{ x: guide.position, y: 0 }, { x: guide.position, y: owner.height }]
    : [{ x: 0, y: guide.position }, { x: owner.width, y: guide.position }]
  return [toScreen(mapPoint(m, ends[0])), toScreen(mapPoint(m, ends[1]))]
}

function distanceToSegment(p: Point, [a, b]: [Point, Point]): number {
  const dx = b.x - a.x
  const dy = b.y - a.y
  const lengthSquared = dx * dx + dy * dy
  const t = lengthSquared === 0 ? 0 : Math.min(1, Math.max(0, ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared))
  return Math.hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy))
}

/** The nearest guide of the page or of any node on it within the tolerance; ties keep the first visited. */
export function findGuideAtPoint(graph: SceneGraph, pageId: string, view: GuideView, screenX: number, screenY: number, tolerance = 5): GuideHit | null {
  if (!graph.getNode(pageId)) return null
  let best: GuideHit | null = null
  for (const { node } of [{ node: graph.getNode(pageId)! }, ...graph.flattenTree(pageId)]) {
    for (const guide of node.guides) {
      const distance = distanceToSegment({ x: screenX, y: screenY }, screenSegment(node, guide, graph, view))
      if (distance <= tolerance && (!best || distance < best.distance)) {
        best = { ownerId: node.id, guideId: guide.id, axis: guide.axis, position: guide.position, distance }
      }
    }
  }
  return best
}

const span = (box: Rect, axis: 'x' | 'y'): [number, number] => (axis === 'x' ? [box.x, box.x + box.width] : [box.y, box.y + box.height])

/** The gap from the position to the span; none when the position lies within it. */
function gap(position: number, [start, end]: [number, number]): { from: number; to: number } | null {
  if (position < start) return { from: position, to: start }
  if (position > end) return { from: end, to: position }
  return null
}

export function measureGuideRedline(graph: SceneGraph, pageId: string, frameId: string, axis: 'x' | 'y', position: number, deep = false): GuideRedline | null {
  const frame = graph.getNode(frameId)
  if (!frame || frame.parentId !== pageId) return null
  const F = absoluteBounds(frame, graph)
  const other = axis === 'x' ? 'y' : 'x'
  const [crossStart, crossEnd] = span(F, other)
  const outside = gap(position, span(F, axis))
  if (outside) {
    return { segment: { axis, ...outside, value: outside.to - outside.from, cross: (crossStart + crossEnd) / 2 }, targetId: frameId }
  }
  let best: GuideRedline | null = null
  const visit = (parentId: string) => {
    for (const id of graph.getNode(parentId)?.childIds ?? []) {
      const child = graph.getNode(id)
      if (!child || !child.visible) continue
      const R = absoluteBounds(child, graph)
      const found = gap(position, span(R, axis))
      if (found && (!best || found.to - found.from < best.segment.value)) {
        const [start, end] = span(R, other)
        const cross = Math.min(crossEnd, Math.max(crossStart, (start + end) / 2))
        best = { segment: { axis, ...found, value: found.to - found.from, cross }, targetId: id }
      }
      if (deep) visit(id)
    }
  }
  visit(frameId)
  return best
}
