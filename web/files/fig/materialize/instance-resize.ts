import { scaleGeometryPaths } from '../../../model/graph/geometry/commands-blob'
import { scaled } from '../../../model/graph/geometry/matrix'
import type { NodeChanges } from '../../../model/graph/nodes/node-types'
import { constrainAxis } from '../../../model/graph/geometry/constraint-axis'
import type { SceneGraph } from '../../../model/graph/tree/scene-graph'
import { transformVectorNetwork } from '../../../model/graph/geometry/vector-network'

/** Scales a node and everything below it by the given factors, outlines and networks included. */
function scaleSubtree(graph: SceneGraph, id: string, sx: number, sy: number, moveOrigin: boolean) {
  const node = graph.getNode(id)
  if (!node) return
  graph.updateNode(id, {
    ...(moveOrigin ? { x: node.x * sx, y: node.y * sy } : {}),
    width: Math.max(1, node.width * sx),
    height: Math.max(1, node.height * sy),
    fillGeometry: scaleGeometryPaths(node.fillGeometry, sx, sy),
    strokeGeometry: scaleGeometryPaths(node.strokeGeometry, sx, sy),
    vectorNetwork: node.vectorNetwork ? transformVectorNetwork(scaled(sx, sy), node.vectorNetwork) : null,
  })
  for (const childId of node.childIds) scaleSubtree(graph, childId, sx, sy, true)
}

/**
 * An instance sized unlike its component re-places its copied children by their constraints, as
 * measured against the component, and scales the children that scale with it. Children that auto
 * layout places, or whose box the file already gave, are left alone.
 */
export function resizeInstanceChildren(graph: SceneGraph, instanceId: string, componentId: string) {
  const instance = graph.getNode(instanceId)
  const component = graph.getNode(componentId)
  if (!instance || !component || component.width <= 0 || component.height <= 0) return
  const dx = instance.width - component.width
  const dy = instance.height - component.height
  if (dx === 0 && dy === 0) return
  const autoLayout = instance.layoutMode !== 'NONE'
  const sx = instance.width / component.width
  const sy = instance.height / component.height
  const scales = !autoLayout && (Math.abs(sx - 1) >= 0.001 || Math.abs(sy - 1) >= 0.001)
  instance.childIds.forEach((childId, i) => {
    const child = graph.getNode(childId)
    const basis = graph.getNode(component.childIds[i] ?? '')
    if (!child || !basis || child.derivedLayout) return
    if (autoLayout && child.layoutPositioning !== 'ABSOLUTE') return
    const h = constrainAxis(child.horizontalConstraint, basis.x, basis.width, component.width, instance.width)
    const v = constrainAxis(child.verticalConstraint, basis.y, basis.height, component.height, instance.height)
    const updates: NodeChanges = {}
    if (child.horizontalConstraint === 'MAX' || child.horizontalConstraint === 'CENTER') updates.x = Math.round(h.position)
    if (child.horizontalConstraint === 'STRETCH') updates.width = Math.round(h.size)
    if (child.verticalConstraint === 'MAX' || child.verticalConstraint === 'CENTER') updates.y = Math.round(v.position)
    if (child.verticalConstraint === 'STRETCH') updates.height = Math.round(v.size)
    if (Object.keys(updates).length > 0) graph.updateNode(childId, updates)
    if (scales && (child.horizontalConstraint === 'SCALE' || child.verticalConstraint === 'SCALE')) {
      const fx = child.horizontalConstraint === 'SCALE' ? sx : 1
      const fy = child.verticalConstraint === 'SCALE' ? sy : 1
      graph.updateNode(childId, { x: basis.x * fx, y: basis.y * fy })
      scaleSubtree(graph, childId, fx, fy, false)
    }
  })
}
