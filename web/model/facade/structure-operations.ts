// Grouping, ungrouping, components from nodes, boolean operations and flattening, straight on the graph.
import { assertNodesEditable } from '../graph/components/library-guard'
import type { NodeChanges, SceneNode } from '../graph/nodes/node-types'
import type { SceneGraph } from '../graph/tree/scene-graph'
import type { NodeProxy } from './node-proxy'

export type BooleanOperationKind = 'UNION' | 'SUBTRACT' | 'INTERSECT' | 'EXCLUDE'

function existing(graph: SceneGraph, proxy: NodeProxy | undefined): SceneNode {
  const node = proxy ? graph.getNode(proxy.id) : undefined
  if (!node) throw new Error('Node not found')
  return node
}

/** Nothing moves into, out of or within a read-only library definition: the nodes, their parents and the target are checked first. */
function assertMovable(graph: SceneGraph, nodes: readonly NodeProxy[], targetId: string): void {
  if (!Array.isArray(nodes)) throw new TypeError('Expected a list of nodes')
  assertNodesEditable(graph, [targetId, ...nodes.flatMap((node) => [node.id, graph.getNode(node.id)?.parentId])])
}

function placeAt(graph: SceneGraph, id: string, parentId: string, index: number | undefined): void {
  if (index !== undefined) graph.reorderChild(id, parentId, index)
}

/** A new node under the parent that takes the given nodes in, each keeping its place on the canvas. */
export function wrapNodes(graph: SceneGraph, type: 'GROUP' | 'BOOLEAN_OPERATION', nodes: readonly NodeProxy[], parentId: string, index: number | undefined, fields: NodeChanges = {}): string {
  assertMovable(graph, nodes, parentId)
  const wrapper = graph.createNode(type, parentId, fields)
  for (const node of nodes) graph.reparentNode(node.id, wrapper.id)
  placeAt(graph, wrapper.id, parentId, index)
  return wrapper.id
}

/** Moves the children to the node's parent (on top) and deletes it; the children's ids, or none. */
export function dissolve(graph: SceneGraph, id: string, fallbackParentId: string): string[] {
  const node = graph.getNode(id)
  if (!node || node.childIds.length === 0) return []
  const targetId = node.parentId ?? fallbackParentId
  assertNodesEditable(graph, [id, targetId])
  const childIds = [...node.childIds]
  for (const childId of childIds) graph.reparentNode(childId, targetId)
  graph.deleteNode(id)
  return childIds
}

const COMPONENT_FIELDS = [
  'name', 'width', 'height', 'x', 'y', 'fills', 'strokes', 'effects', 'cornerRadius', 'topLeftRadius', 'topRightRadius',
  'bottomRightRadius', 'bottomLeftRadius', 'independentCorners', 'opacity', 'layoutMode', 'primaryAxisAlign',
  'counterAxisAlign', 'primaryAxisSizing', 'counterAxisSizing', 'itemSpacing', 'paddingTop', 'paddingRight',
  'paddingBottom', 'paddingLeft', 'pluginData', 'pluginRelaunchData', 'boundVariables', 'variableModes',
] as const

export function componentFromNode(graph: SceneGraph, proxy: NodeProxy, fallbackParentId: string): string {
  const node = existing(graph, proxy)
  assertNodesEditable(graph, [node.id, node.parentId ?? fallbackParentId])
  const fields: Record<string, unknown> = {}
  for (const key of COMPONENT_FIELDS) fields[key] = structuredClone(node[key])
  const component = graph.createNode('COMPONENT', node.parentId ?? fallbackParentId, fields as NodeChanges)
  for (const childId of [...node.childIds]) graph.cloneTree(childId, component.id)
  graph.deleteNode(node.id)
  return component.id
}

export function booleanOperation(graph: SceneGraph, kind: BooleanOperationKind, nodes: readonly NodeProxy[], parentId: string, index?: number): string {
  if (nodes.length < 2) throw new Error('Need at least 2 nodes for boolean operation')
  const first = existing(graph, nodes[0])
  const fields = { name: `Boolean ${kind.toLowerCase()}`, x: first.x, y: first.y, width: first.width, height: first.height, booleanOperation: kind }
  return wrapNodes(graph, 'BOOLEAN_OPERATION', nodes, parentId, index, fields as NodeChanges)
}

/** Without a renderer to outline them, the nodes become one placeholder vector of the first node's box and fills. */
export function flattenNodes(graph: SceneGraph, nodes: readonly NodeProxy[], parentId: string, index?: number): string {
  if (nodes.length === 0) throw new Error('Need at least 1 node to flatten')
  const [first] = nodes.map((node) => existing(graph, node)) as [SceneNode, ...SceneNode[]]
  assertMovable(graph, nodes, parentId)
  const vector = graph.createNode('VECTOR', parentId, {
    name: 'Flatten', x: first.x, y: first.y, width: first.width, height: first.height, fills: structuredClone(first.fills),
  })
  placeAt(graph, vector.id, parentId, index)
  for (const node of nodes) graph.deleteNode(node.id)
  return vector.id
}
