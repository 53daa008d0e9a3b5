// Where a ruler guide shows on screen: a page guide spans the viewport, a frame's guide spans the frame under
// its transform. Guide hit testing measures pointer distances against these segments.
import { mapPoints } from '../../model/graph/geometry/matrix'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { absoluteTransform } from '../../model/graph/tree/transform'

export interface GuideViewport {
  panX: number
  panY: number
  zoom: number
  width: number
  height: number
}

export interface Segment {
  x1: number
  y1: number
  x2: number
  y2: number
}

export function guideScreenSegment(graph: SceneGraph, owner: SceneNode, guide: { axis: 'x' | 'y'; position: number }, view: GuideViewport): Segment {
  if (owner.type === 'CANVAS') {
    if (guide.axis === 'x') {
      const x = guide.position * view.zoom + view.panX
      return { x1: x, y1: 0, x2: x, y2: view.height }
    }
    const y = guide.position * view.zoom + view.panY
    return { x1: 0, y1: y, x2: view.width, y2: y }
  }
  const local = guide.axis === 'x' ? [guide.position, 0, guide.position, owner.height] : [0, guide.position, owner.width, guide.position]
  const [x1 = 0, y1 = 0, x2 = 0, y2 = 0] = mapPoints(absoluteTransform(owner, graph), local)
  return { x1: x1 * view.zoom + view.panX, y1: y1 * view.zoom + view.panY, x2: x2 * view.zoom + view.panX, y2: y2 * view.zoom + view.panY }
}

/** Distance from a point to the nearest point of the segment. */
export function distanceToSegment(x: number, y: number, s: Segment): number {
  const dx = s.x2 - s.x1
  const dy = s.y2 - s.y1
  const lengthSquared = dx * dx + dy * dy
  const t = lengthSquared > 0 ? Math.min(1, Math.max(0, ((x - s.x1) * dx + (y - s.y1) * dy) / lengthSquared)) : 0
  return Math.hypot(x - (s.x1 + t * dx), y - (s.y1 + t * dy))
}
