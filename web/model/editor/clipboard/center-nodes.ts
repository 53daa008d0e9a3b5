// Placing pasted nodes: the union of their boxes centred on a point of the canvas, converted into
// their parent's coordinates so that a moved, rotated or scaled container gets them where asked.
import { invert, mapPoint } from '../../graph/geometry/matrix'
import type { Point, Rect } from '../../graph/nodes/basic-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import { absoluteTransform } from '../../graph/tree/transform'

/** A canvas point in the coordinates of the parent's children; pages and the root are canvas coordinates. */
export function canvasToParent(graph: SceneGraph, parentId: string, point: Point): Point {
  const parent = graph.getNode(parentId)
  if (!parent || parent.type === 'CANVAS' || parent.id === graph.rootId) return point
  const inverse = invert(absoluteTransform(parent, graph))
  return inverse ? mapPoint(inverse, point) : point
}

/** The smallest box holding all the boxes. */
export function unionBox(boxes: readonly Rect[]): Rect {
  const x = Math.min(...boxes.map((box) => box.x))
  const y = Math.min(...boxes.map((box) => box.y))
  return { x, y, width: Math.max(...boxes.map((box) => box.x + box.width)) - x, height: Math.max(...boxes.map((box) => box.y + box.height)) - y }
}

/** Moves the nodes together so that the union of their stored boxes is centred on x, y (parent coordinates). */
export function centerNodesAt(graph: SceneGraph, ids: readonly string[], x: number, y: number): void {
  const nodes = ids.flatMap((id) => graph.getNode(id) ?? [])
  if (nodes.length === 0) return
  const union = unionBox(nodes)
  const dx = x - (union.x + union.width / 2)
  const dy = y - (union.y + union.height / 2)
  for (const node of nodes) graph.updateNode(node.id, { x: node.x + dx, y: node.y + dy })
}
