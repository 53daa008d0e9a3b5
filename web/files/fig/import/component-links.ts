import { copyDict, emptyDict } from '../../../model/graph/nodes/dict'
import type { NodeChanges, SceneNode } from '../../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../../model/graph/tree/scene-graph'
import type { ComponentPropertyDefinition } from '../../../model/graph/components/component-types'

/** Adds a node's component property definitions to those by id, unless one of the id is there. */
export function addPropertyDefinitions(node: SceneNode, into: Map<string, ComponentPropertyDefinition>): void {
  for (const definition of node.componentPropertyDefinitions) {
    if (!into.has(definition.id)) into.set(definition.id, definition)
  }
}

/**
 * What points a node's component, instance-swap defaults and instance-swap values at the editor
 * ids of the nodes their GUID texts name; null when nothing changes.
 */
export function componentLinksOf(
  node: SceneNode,
  guidToNodeId: Map<string, string>,
  definitionsById: Map<string, ComponentPropertyDefinition>,
): NodeChanges | null {
  let changes: NodeChanges | null = null
  if (node.type === 'INSTANCE' && node.componentId) {
    const target = guidToNodeId.get(node.componentId)
    if (target) changes = { componentId: target }
  }
  // Most nodes have neither definitions nor assignments: nothing is allocated for them.
  if (node.componentPropertyDefinitions.length > 0) {
    const definitions = node.componentPropertyDefinitions.map((definition) => {
      const target = definition.type === 'INSTANCE_SWAP' ? guidToNodeId.get(definition.defaultValue) : undefined
      return target ? { ...definition, defaultValue: target } : definition
    })
    if (definitions.some((definition, i) => definition !== node.componentPropertyDefinitions[i])) {
      changes = { ...changes, componentPropertyDefinitions: definitions }
    }
  }
  let assignments: Record<string, string> | null = null
  for (const id in node.componentPropertyAssignments) {
    const value = node.componentPropertyAssignments[id]!
    const target = definitionsById.get(id)?.type === 'INSTANCE_SWAP' ? guidToNodeId.get(value) : undefined
    if (!target) continue
    assignments ??= copyDict<string>(node.componentPropertyAssignments)
    assignments[id] = target
  }
  if (assignments) changes = { ...changes, componentPropertyAssignments: assignments }
  return changes
}

/** Nodes gone through between two pauses of the steps below. */
const CHUNK = 2_000

/** The component property definitions of the graph's nodes by id, in steps. */
export function* propertyDefinitionSteps(graph: SceneGraph): Generator<void, Map<string, ComponentPropertyDefinition>, void> {
  const definitionsById = new Map<string, ComponentPropertyDefinition>()
  let read = 0
  for (const node of graph.getAllNodes()) {
    addPropertyDefinitions(node, definitionsById)
    if (++read % CHUNK === 0) yield
  }
  return definitionsById
}

/**
 * Points instances and instance-swap values at the editor ids of the nodes their GUID texts name,
 * once every node exists; in steps, so that a page can do it between its other tasks.
 */
export function* componentLinkSteps(graph: SceneGraph, guidToNodeId: Map<string, string>): Generator<void, void, void> {
  const definitionsById = yield* propertyDefinitionSteps(graph)
  let read = 0
  for (const node of [...graph.getAllNodes()]) {
    const changes = componentLinksOf(node, guidToNodeId, definitionsById)
    if (changes) graph.updateNode(node.id, changes)
    if (++read % CHUNK === 0) yield
  }
}

/** Variants of a component set take their values by the set's property names. */
export function* variantValueSteps(graph: SceneGraph): Generator<void, void, void> {
  let read = 0
  for (const node of graph.getAllNodes()) {
    if (++read % CHUNK === 0) yield
    if (node.type !== 'COMPONENT' || node.variantPropSpecs.length === 0 || !node.parentId) continue
    const set = graph.getNode(node.parentId)
    if (set?.type !== 'COMPONENT_SET') continue
    const values = emptyDict<string>()
    for (const spec of node.variantPropSpecs) {
      const definition = set.componentPropertyDefinitions.find((def) => def.id === spec.propDefId)
      values[definition?.name || spec.propDefId] = spec.value
    }
    graph.updateNode(node.id, { componentPropertyValues: values })
  }
}
