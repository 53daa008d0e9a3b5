// The two global operations that build component structure for scripts: component sets and instance-swap properties.
import { assertNodesEditable } from '../graph/components/library-guard'
import type { SceneNode } from '../graph/nodes/node-types'
import type { SceneGraph } from '../graph/tree/scene-graph'
import { newPropertyId } from '../editor/components/component-context'
import { inferVariantProperties } from '../editor/operations/variant-inference'
import type { NodeProxy } from './node-proxy'

const SET_MARGIN = 40
const SET_FILL = { type: 'SOLID', color: { r: 0.96, g: 0.96, b: 0.96, a: 1 }, opacity: 1, visible: true } as const

/** The components put into a new set under the parent; variant properties come from their names when those agree. */
export function combineAsVariants(graph: SceneGraph, proxies: readonly NodeProxy[], parent: NodeProxy, index?: number): string {
  if (!Array.isArray(proxies) || proxies.length === 0) throw new Error('Need at least 1 component to combine as variants')
  if (new Set(proxies.map((p) => p.id)).size !== proxies.length) throw new Error('combineAsVariants requires distinct COMPONENT nodes')
  const components = proxies.map((p) => graph.getNode(p.id))
  if (components.some((node) => node?.type !== 'COMPONENT')) throw new Error('combineAsVariants requires COMPONENT nodes')
  const target = parent ? graph.getNode(parent.id) : undefined
  if (!target) throw new Error('Parent node not found')
  const nodes = components as SceneNode[]
  assertNodesEditable(graph, [target.id, ...nodes.flatMap((node) => [node.id, node.parentId])])

  const boxes = nodes.map((node) => ({ ...graph.getAbsolutePosition(node.id), width: node.width, height: node.height }))
  const left = Math.min(...boxes.map((b) => b.x))
  const top = Math.min(...boxes.map((b) => b.y))
  const right = Math.max(...boxes.map((b) => b.x + b.width))
  const bottom = Math.max(...boxes.map((b) => b.y + b.height))
  const origin = target.id === graph.rootId || target.type === 'CANVAS' ? { x: 0, y: 0 } : graph.getAbsolutePosition(target.id)
  const set = graph.createNode('COMPONENT_SET', target.id, {
    name: nodes[0]!.name.split('/')[0]!.trim() || 'Component Set',
    x: left - origin.x - SET_MARGIN,
    y: top - origin.y - SET_MARGIN,
    width: right - left + 2 * SET_MARGIN,
    height: bottom - top + 2 * SET_MARGIN,
    fills: [{ ...SET_FILL, color: { ...SET_FILL.color } }],
  })
  for (const node of nodes) graph.reparentNode(node.id, set.id)
  if (index !== undefined) graph.reorderChild(set.id, target.id, index)
  const inferred = inferVariantProperties(nodes, newPropertyId)
  if (inferred) {
    for (const [id, variant] of inferred.variants) graph.updateNode(id, { componentPropertyValues: variant.componentPropertyValues, name: variant.name })
    graph.updateNode(set.id, { componentPropertyDefinitions: inferred.definitions })
  }
  return set.id
}

/** The nearest component set above the node, else the nearest component. */
function ownerOf(graph: SceneGraph, node: SceneNode): SceneNode | undefined {
  let component: SceneNode | undefined
  for (let at = node.parentId ? graph.getNode(node.parentId) : undefined; at; at = at.parentId ? graph.getNode(at.parentId) : undefined) {
    if (at.type === 'COMPONENT_SET') return at
    if (at.type === 'COMPONENT') component ??= at
  }
  return component
}

/** A new instance-swap property on the instances' common owner, referenced by every instance. */
export function exposeInstanceSwap(graph: SceneGraph, instanceProxies: readonly NodeProxy[], candidateProxies: readonly NodeProxy[], name = 'Instance'): string {
  if (!Array.isArray(instanceProxies) || instanceProxies.length === 0) throw new Error('Provide at least one instance to expose')
  if (!Array.isArray(candidateProxies) || candidateProxies.length === 0) throw new Error('Provide at least one candidate component')
  const trimmed = String(name).trim()
  if (!trimmed) throw new Error('Property name must not be empty')
  if (new Set(instanceProxies.map((p) => (graph.getNode(p.id) ? p.id : null))).size !== instanceProxies.length) throw new Error('exposeInstanceSwap requires distinct INSTANCE nodes')
  const instances = instanceProxies.map((p) => graph.getNode(p.id))
  if (instances.some((node) => node?.type !== 'INSTANCE')) throw new Error('exposeInstanceSwap requires INSTANCE nodes')
  const found = instances as SceneNode[]
  if (found.some((node) => node.componentPropertyReferences.some((ref) => ref?.field === 'INSTANCE_SWAP'))) throw new Error('Instance already has an INSTANCE_SWAP property')
  const candidates = candidateProxies.map((p) => graph.getNode(p.id))
  if (candidates.some((node) => node?.type !== 'COMPONENT' && node?.type !== 'COMPONENT_SET')) throw new Error('Candidates must be COMPONENT or COMPONENT_SET nodes')
  if (new Set(candidateProxies.map((p) => p.id)).size !== candidateProxies.length) throw new Error('Candidates must be distinct')
  const owner = ownerOf(graph, found[0]!)
  if (!owner) throw new Error('Instance must be nested inside a COMPONENT or COMPONENT_SET')
  if (owner.componentPropertyDefinitions.some((definition) => definition.name === trimmed)) throw new Error(`A component property named "${trimmed}" already exists`)
  if (found.some((node) => ownerOf(graph, node)?.id !== owner.id)) throw new Error('All instances must belong to the same component or component set')
  assertNodesEditable(graph, [owner.id, ...found.map((node) => node.id)])

  const id = newPropertyId()
  graph.updateNode(owner.id, {
    componentPropertyDefinitions: [
      ...owner.componentPropertyDefinitions,
      { id, name: trimmed, type: 'INSTANCE_SWAP', defaultValue: found[0]!.componentId ?? candidateProxies[0]!.id, preferredValues: candidateProxies.map((p) => p.id) },
    ],
  })
  for (const node of found) graph.updateNode(node.id, { componentPropertyReferences: [...node.componentPropertyReferences, { propertyId: id, field: 'INSTANCE_SWAP' }] })
  return owner.id
}
