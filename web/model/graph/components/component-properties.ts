import { wouldNestComponentInItself } from './component-cycles'
import type { ComponentPropertyDefinition, ComponentPropertyReference } from './component-types'
import { setOwn } from '../copying/deep-copy'
import { copyDict, hasKey } from '../nodes/dict'
import { getOverride, setOverride } from './instance-overrides'
import { getInstances, getMainComponent, swapInstanceComponent } from './instances'
import type { SceneNode } from '../nodes/node-types'
import type { SceneGraph } from '../tree/scene-graph'

/** An instance-side node that a component property drives. */
export interface PropertyTarget {
  node: SceneNode
  field: ComponentPropertyReference['field']
  /** The component-side node that carries the reference. */
  source: SceneNode
}

/** [set, component] when the instance's main component sits in a component set, [component] when not. */
export function componentChain(graph: SceneGraph, instance: SceneNode): SceneNode[] {
  const component = getMainComponent(graph, instance.id)
  if (!component) return []
  const parent = component.parentId === null ? undefined : graph.getNode(component.parentId)
  return parent?.type === 'COMPONENT_SET' ? [parent, component] : [component]
}

/** The set's definitions, then the component's; the first definition of each id is kept. */
export function instancePropertyDefinitions(graph: SceneGraph, instance: SceneNode): ComponentPropertyDefinition[] {
  const seen = new Set<string>()
  const definitions: ComponentPropertyDefinition[] = []
  for (const node of componentChain(graph, instance)) {
    for (const definition of node.componentPropertyDefinitions) {
      if (seen.has(definition.id)) continue
      seen.add(definition.id)
      definitions.push(definition)
    }
  }
  return definitions
}

/** A component by id, the first variant of a set by id, else the first component carrying the reference as a key. */
export function resolveComponentReference(graph: SceneGraph, reference: string): SceneNode | undefined {
  const direct = graph.getNode(reference)
  if (direct?.type === 'COMPONENT') return direct
  if (direct?.type === 'COMPONENT_SET') return graph.getChildren(direct.id).find((child) => child.type === 'COMPONENT')
  for (const node of graph.getAllNodes()) {
    if (node.type !== 'COMPONENT') continue
    if (node.componentKey === reference || node.sourceLibraryKey === reference || node.source.id === reference) return node
  }
  return undefined
}

/**
 * The instance-side nodes a property drives. Each instance-side node is matched to the component
 * side by the node it mirrors (its recorded swap source, else its `componentId`), never by its
 * position, so a child removed or added on either side cannot shift a property onto another node.
 */
export function findPropertyTargets(graph: SceneGraph, instance: SceneNode, propertyId: string): PropertyTarget[] {
  const component = instance.type === 'INSTANCE' ? getMainComponent(graph, instance.id) : undefined
  if (!component) return []
  const record = instance.instanceOverrides
  const targets: PropertyTarget[] = []
  const stack: [SceneNode, SceneNode][] = [[component, instance]]
  const visited = new Set<string>()
  while (stack.length > 0) {
    const [source, target] = stack.pop() as [SceneNode, SceneNode]
    if (visited.has(target.id)) continue
    visited.add(target.id)
    const mirrors = new Map<string, SceneNode>()
    for (const child of graph.getChildren(target.id)) {
      const swapped = getOverride(record, instance.id, child.id, 'sourceComponentId')
      const key = typeof swapped === 'string' ? swapped : child.componentId
      if (key !== null) mirrors.set(key, child)
    }
    const pairs: [SceneNode, SceneNode][] = []
    for (const sourceChild of graph.getChildren(source.id)) {
      const targetChild = mirrors.get(sourceChild.id)
      if (!targetChild) continue
      const reference = sourceChild.componentPropertyReferences.find((ref) => ref?.propertyId === propertyId)
      if (reference) targets.push({ node: targetChild, field: reference.field, source: sourceChild })
      pairs.push([sourceChild, targetChild])
    }
    for (let k = pairs.length - 1; k >= 0; k--) stack.push(pairs[k] as [SceneNode, SceneNode])
  }
  return targets
}

function isDefinition(value: unknown): value is ComponentPropertyDefinition {
  const definition = value as ComponentPropertyDefinition | null
  return typeof definition === 'object' && definition !== null && typeof definition.id === 'string' && typeof definition.type === 'string'
}

/**
 * Applies a value of a non-variant property to an instance and records it as the instance's
 * assignment. Answers the instance, or the component swapped in for INSTANCE_SWAP; none when
 * nothing was applied: not an instance, a variant property, a swap value that names no component,
 * or a swap that would put a component inside itself (then nothing is changed at all).
 */
export function applyComponentProperty(
  graph: SceneGraph,
  instanceId: string,
  definition: ComponentPropertyDefinition,
  value: string,
): SceneNode | null {
  const instance = graph.getNode(instanceId)
  if (instance?.type !== 'INSTANCE' || !isDefinition(definition) || definition.type === 'VARIANT' || typeof value !== 'string') return null
  const targets = findPropertyTargets(graph, instance, definition.id)
  const record = instance.instanceOverrides
  let assigned = value
  let result: SceneNode = instance
  if (definition.type === 'TEXT') {
    for (const target of targets) {
      if (target.field !== 'TEXT' || target.node.type !== 'TEXT') continue
      graph.updateNode(target.node.id, { text: value })
      setOverride(record, instanceId, target.node.id, 'text', value)
    }
  } else if (definition.type === 'BOOLEAN') {
    const visible = value === 'true'
    for (const target of targets) {
      if (target.field !== 'VISIBLE') continue
      graph.updateNode(target.node.id, { visible })
      setOverride(record, instanceId, target.node.id, 'visible', visible)
    }
  } else if (definition.type === 'INSTANCE_SWAP') {
    const component = resolveComponentReference(graph, value)
    if (!component) return null
    const swaps = targets.filter((target) => target.field === 'INSTANCE_SWAP' && target.node.type === 'INSTANCE')
    if (swaps.some((target) => wouldNestComponentInItself(graph, component.id, target.node.id))) return null
    for (const target of swaps) {
      swapInstanceComponent(graph, target.node.id, component.id)
      setOverride(record, instanceId, target.node.id, 'name', component.name)
      setOverride(record, instanceId, target.node.id, 'componentId', component.id)
      setOverride(record, instanceId, target.node.id, 'sourceComponentId', target.source.id)
    }
    graph.updateNode(instanceId, { instanceOverrides: record })
    assigned = component.id
    result = component
  } else {
    return null
  }
  const assignments = copyDict<string>(instance.componentPropertyAssignments)
  setOwn(assignments, definition.id, assigned)
  graph.updateNode(instanceId, { componentPropertyAssignments: assignments })
  return result
}

/** The nodes whose references and assignments a property's removal must clean. */
export function nodesToClean(graph: SceneGraph, owner: SceneNode): SceneNode[] {
  const nodes: SceneNode[] = [owner, ...graph.flattenTree(owner.id).map((entry) => entry.node), ...getInstances(graph, owner.id)]
  if (owner.type === 'COMPONENT_SET') {
    for (const variant of graph.getChildren(owner.id)) nodes.push(...getInstances(graph, variant.id))
  }
  return nodes
}

/** Removes a property from a component or set and cleans its references and assignments; false for other nodes. */
export function deleteComponentProperty(graph: SceneGraph, nodeId: string, propertyId: string): boolean {
  const owner = graph.getNode(nodeId)
  if (owner?.type !== 'COMPONENT' && owner?.type !== 'COMPONENT_SET') return false
  graph.updateNode(nodeId, {
    componentPropertyDefinitions: owner.componentPropertyDefinitions.filter((definition) => definition.id !== propertyId),
  })
  for (const node of nodesToClean(graph, owner)) {
    if (node.componentPropertyReferences.some((ref) => ref?.propertyId === propertyId)) {
      graph.updateNode(node.id, {
        componentPropertyReferences: node.componentPropertyReferences.filter((ref) => ref?.propertyId !== propertyId),
      })
    }
    if (node.type === 'INSTANCE' && hasKey(node.componentPropertyAssignments, propertyId)) {
      const assignments = copyDict<string>(node.componentPropertyAssignments)
      delete assignments[propertyId]
      graph.updateNode(node.id, { componentPropertyAssignments: assignments })
    }
  }
  return true
}
