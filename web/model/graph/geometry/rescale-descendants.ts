// Where a container's descendants go when the container changes size.
import type { NodeChanges, SceneNode } from '../nodes/node-types'
import type { SceneGraph } from '../tree/scene-graph'
import { constrainAxis } from './constraint-axis'
import { scaleGeometry, type GeometrySnapshot } from './geometry-snapshot'

export interface BoxSize {
  width: number
  height: number
}

const SCALING_PARENTS: ReadonlySet<string> = new Set(['GROUP', 'BOOLEAN_OPERATION'])

function placedChild(parent: SceneNode, child: SceneNode, snapshot: GeometrySnapshot, oldBox: BoxSize, newBox: BoxSize): NodeChanges {
  if (parent.layoutMode !== 'NONE' && child.layoutPositioning !== 'ABSOLUTE') {
    return { x: snapshot.x, y: snapshot.y, width: snapshot.width, height: snapshot.height }
  }
  const scales = SCALING_PARENTS.has(parent.type)
  const h = constrainAxis(scales ? 'SCALE' : child.horizontalConstraint, snapshot.x, snapshot.width, oldBox.width, newBox.width)
  const v = constrainAxis(scales ? 'SCALE' : child.verticalConstraint, snapshot.y, snapshot.height, oldBox.height, newBox.height)
  const box = { x: Math.round(h.position), y: Math.round(v.position), width: Math.round(h.size), height: Math.round(v.size) }
  return { ...box, ...scaleGeometry(snapshot, snapshot.width, snapshot.height, box.width, box.height) }
}

/**
 * The new geometry of every snapshotted descendant after the container went from `oldBox` to `newBox`:
 * auto-layout children keep theirs (layout places them), children of groups and boolean operations
 * scale, others follow their constraints. Each child passes its own change of size on to its children.
 */
export function rescaleDescendants(
  graph: SceneGraph,
  containerId: string,
  oldBox: BoxSize,
  newBox: BoxSize,
  snapshots: ReadonlyMap<string, GeometrySnapshot>,
): Map<string, NodeChanges> {
  const result = new Map<string, NodeChanges>()
  const visit = (parentId: string, from: BoxSize, to: BoxSize): void => {
    const parent = graph.getNode(parentId)
    if (!parent) return
    for (const childId of parent.childIds) {
      const child = graph.getNode(childId)
      const snapshot = snapshots.get(childId)
      if (!child || !snapshot || result.has(childId)) continue
      const changes = placedChild(parent, child, snapshot, from, to)
      result.set(childId, changes)
      visit(childId, { width: snapshot.width, height: snapshot.height }, { width: changes.width ?? snapshot.width, height: changes.height ?? snapshot.height })
    }
  }
  visit(containerId, oldBox, newBox)
  return result
}
