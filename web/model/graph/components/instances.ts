import { isEqual } from 'es-toolkit'
import { wouldNestComponentInItself } from './component-cycles'
import { copyFieldValue, copyNodeFields, copyNodeRecord, type CopyMode } from '../copying/copy-node'
import { clearOverrides, getOverride, hasOverride, setOverride } from './instance-overrides'
import type { NodeChanges, SceneNode } from '../nodes/node-types'
import type { SceneGraph } from '../tree/scene-graph'
import {
  copySyncedField,
  descendantSyncedFields,
  instanceSyncedFields,
  isDescendantSyncedField,
  syncedFieldSnapshot,
  type InstanceSyncedField,
} from './synced-fields'
import { dropStaleTextCaches } from '../nodes/text-caches'
import type { InstanceOverrides } from './component-types'
import { setOwn } from '../copying/deep-copy'

/**
 * Copies the children of `sourceParentId`, with their subtrees, under `targetParentId`; each copy
 * names the node it mirrors in `componentId`. The subtree is read before anything is created, so a
 * target inside the source is never copied into itself. Returns the source-to-copy id pairs of the
 * direct children.
 */
export function copyComponentChildren(
  graph: SceneGraph,
  sourceParentId: string,
  targetParentId: string,
  mode: CopyMode = 'deep',
): Map<string, string> {
  const plan: { node: SceneNode; parent: number }[] = []
  const seen = new Set([targetParentId])
  const stack: { id: string; parent: number }[] = []
  const pushChildren = (node: SceneNode | undefined, parent: number) => {
    const childIds = node?.childIds ?? []
    for (let k = childIds.length - 1; k >= 0; k--) stack.push({ id: childIds[k] as string, parent })
  }
  pushChildren(graph.getNode(sourceParentId), -1)
  while (stack.length > 0) {
    const entry = stack.pop() as { id: string; parent: number }
    const node = graph.getNode(entry.id)
    if (!node || seen.has(entry.id)) continue
    seen.add(entry.id)
    const index = plan.push({ node, parent: entry.parent }) - 1
    pushChildren(node, index)
  }
  const copies: string[] = []
  const top = new Map<string, string>()
  for (const { node, parent } of plan) {
    const parentId = parent < 0 ? targetParentId : (copies[parent] as string)
    const copy = copyNodeRecord(node, graph.generateNodeId(), node.id, mode)
    graph.getNode(parentId)?.childIds.push(copy.id)
    graph.registerNode(copy, parentId)
    copies.push(copy.id)
    if (parent < 0) top.set(node.id, copy.id)
  }
  return top
}

/**
 * A new instance of a component under the parent, with the component's synchronised fields, its
 * name and copies of its children. None when the id names no component, the parent is missing, or
 * the instance would end up inside the component it shows (directly or through nesting).
 */
export function createInstance(graph: SceneGraph, componentId: string, parentId: string, overrides: NodeChanges = {}): SceneNode | null {
  const component = graph.getNode(componentId)
  if (component?.type !== 'COMPONENT' || !graph.getNode(parentId)) return null
  if (wouldNestComponentInItself(graph, componentId, parentId)) return null
  const fields: NodeChanges = { ...syncedFieldSnapshot(component), name: component.name, ...overrides, type: 'INSTANCE', componentId }
  const instance = graph.createNode('INSTANCE', parentId, fields)
  copyComponentChildren(graph, componentId, instance.id, 'deep')
  return instance
}

/** Copies the component's children under an existing instance; existing children stay. */
export function populateInstanceChildren(graph: SceneGraph, instanceId: string, componentId: string, mode: CopyMode = 'deep'): void {
  if (graph.getNode(instanceId)?.type !== 'INSTANCE' || !graph.getNode(componentId)) return
  copyComponentChildren(graph, componentId, instanceId, mode)
}

/** The node named by the node's `componentId`: the main component, or a descendant's component-side source. */
export function getMainComponent(graph: SceneGraph, nodeId: string): SceneNode | undefined {
  const componentId = graph.getNode(nodeId)?.componentId
  return componentId ? graph.getNode(componentId) : undefined
}

/** The existing instances listed for the component, in index order. */
export function getInstances(graph: SceneGraph, componentId: string): SceneNode[] {
  const instances: SceneNode[] = []
  for (const id of graph.instanceIndex.get(componentId) ?? []) {
    const node = graph.getNode(id)
    if (node) instances.push(node)
  }
  return instances
}

/** The nearest instance among the node itself and its ancestors. */
export function findEnclosingInstance(graph: SceneGraph, nodeId: string): SceneNode | undefined {
  const seen = new Set<string>()
  for (let node = graph.getNode(nodeId); node && !seen.has(node.id); node = graph.getNode(node.parentId ?? '')) {
    if (node.type === 'INSTANCE') return node
    seen.add(node.id)
  }
  return undefined
}

/** True when the nearest enclosing instance records the field as overridden for this node. */
export function isFieldOverridden(graph: SceneGraph, nodeId: string, field: string): boolean {
  const instance = findEnclosingInstance(graph, nodeId)
  return instance !== undefined && hasOverride(instance.instanceOverrides, instance.id, nodeId, field)
}

/** Records edits of synchronised fields as overrides of the nearest enclosing instance. */
export function markOverriddenFields(graph: SceneGraph, nodeId: string, fields: readonly string[]): void {
  const instance = findEnclosingInstance(graph, nodeId)
  if (!instance) return
  const synced = fields.filter(isDescendantSyncedField)
  if (synced.length === 0) return
  for (const field of synced) setOverride(instance.instanceOverrides, instance.id, nodeId, field)
  graph.updateNode(instance.id, { instanceOverrides: instance.instanceOverrides })
}

/**
 * Copies the synchronised fields that differ and are not overridden. A text whose shaping fields
 * changed drops its recorded picture and glyphs, as an update would; one left unchanged keeps
 * them, since its picture is what is drawn while its fonts cannot load.
 */
function syncFields(
  target: SceneNode,
  source: SceneNode,
  fields: readonly InstanceSyncedField[],
  overridden: (field: string) => boolean,
  written: Map<string, NodeChanges>,
): void {
  const changed = fields.filter((field) => !overridden(field) && !isEqual(target[field], source[field]))
  if (changed.length === 0) return
  const changes: NodeChanges = Object.fromEntries(changed.map((field) => [field, source[field]]))
  if (target.type === 'TEXT') {
    dropStaleTextCaches(target, changes)
    const record = target as unknown as Record<string, unknown>
    for (const [key, value] of Object.entries(changes)) if (!changed.includes(key as InstanceSyncedField)) setOwn(record, key, value)
  }
  for (const field of changed) copySyncedField(target, source, field)
  written.set(target.id, { ...written.get(target.id), ...changes })
}

/** The component-side node a target child mirrors: a recorded swap source, else its `componentId`. */
function keyOf(record: InstanceOverrides, instanceId: string, child: SceneNode): string | null {
  const swapped = getOverride(record, instanceId, child.id, 'sourceComponentId')
  return typeof swapped === 'string' ? swapped : child.componentId
}

/**
 * Brings a target parent's children in step with a source parent's: missing copies are created,
 * synchronised fields that the record does not override are copied, the order follows the source.
 * Children whose source is gone stay, moved to the front. Walks the tree with its own stack.
 */
function syncInstanceChildren(
  graph: SceneGraph,
  sourceParentId: string,
  targetParentId: string,
  record: InstanceOverrides,
  instanceId: string,
  written: Map<string, NodeChanges>,
): void {
  const pairs: [string, string][] = [[sourceParentId, targetParentId]]
  const visited = new Set<string>()
  while (pairs.length > 0) {
    const [sourceId, targetId] = pairs.pop() as [string, string]
    const source = graph.getNode(sourceId)
    const target = graph.getNode(targetId)
    if (!source || !target || visited.has(targetId)) continue
    visited.add(targetId)
    const keyed = new Map<string, SceneNode>()
    for (const child of graph.getChildren(targetId)) {
      const key = keyOf(record, instanceId, child)
      if (key !== null) keyed.set(key, child)
    }
    for (const sourceChild of graph.getChildren(sourceId)) {
      if (keyed.has(sourceChild.id) || sourceChild.id === targetId) continue
      const copy = graph.createNode(sourceChild.type, targetId, copyNodeFields(sourceChild, sourceChild.id, 'deep'))
      copyComponentChildren(graph, sourceChild.id, copy.id, 'deep')
      keyed.set(sourceChild.id, copy)
    }
    for (const sourceChild of graph.getChildren(sourceId)) {
      const targetChild = keyed.get(sourceChild.id)
      if (!targetChild) continue
      syncFields(targetChild, sourceChild, descendantSyncedFields, (field) => hasOverride(record, instanceId, targetChild.id, field), written)
      if (sourceChild.childIds.length > 0 && !hasOverride(record, instanceId, targetChild.id, 'componentId')) {
        pairs.push([sourceChild.id, targetChild.id])
      }
    }
    const position = new Map(source.childIds.map((id, index) => [id, index]))
    const rank = (childId: string): number => {
      const child = graph.getNode(childId)
      const key = child ? keyOf(record, instanceId, child) : null
      return key === null ? -1 : (position.get(key) ?? -1)
    }
    const ranked = target.childIds.map((id, index) => ({ id, rank: rank(id), index }))
    ranked.sort((a, b) => a.rank - b.rank || a.index - b.index)
    if (ranked.some((entry, index) => entry.index !== index)) {
      ranked.forEach((entry, index) => (target.childIds[index] = entry.id))
      if (!written.has(targetId)) written.set(targetId, {})
    }
  }
}

/**
 * Brings every instance of the component up to date and answers the fields it wrote, by node. An instance
 * that lies inside the component it shows is left alone: copying the component into it would copy it into
 * itself again each time.
 */
export function syncInstances(graph: SceneGraph, componentId: string): ReadonlyMap<string, NodeChanges> {
  const written = new Map<string, NodeChanges>()
  const component = graph.getNode(componentId)
  if (component?.type !== 'COMPONENT') return written
  let touched = false
  for (const instance of getInstances(graph, componentId)) {
    if (graph.isDescendant(instance.id, componentId)) continue
    const record = instance.instanceOverrides
    syncFields(instance, component, instanceSyncedFields, (field) => hasOverride(record, instance.id, instance.id, field), written)
    syncInstanceChildren(graph, componentId, instance.id, record, instance.id, written)
    touched = true
  }
  // Sizes were written on the stored nodes: placements and hit-test boxes must be recomputed.
  if (touched) graph.clearAbsPosCache()
  for (const [id, changes] of written) graph.announceWrittenInPlace(id, changes)
  return written
}

/**
 * Makes an instance show another component: synchronised fields that are not overridden follow
 * the new component, the name follows when it was the old component's, and the children are
 * rebuilt. Refused (false) unless the node is an instance and the id names a component that would
 * not end up containing the instance.
 */
export function swapInstanceComponent(graph: SceneGraph, instanceId: string, componentId: string): boolean {
  const instance = graph.getNode(instanceId)
  const component = graph.getNode(componentId)
  if (instance?.type !== 'INSTANCE' || component?.type !== 'COMPONENT') return false
  if (wouldNestComponentInItself(graph, componentId, instanceId)) return false
  const record = instance.instanceOverrides
  const changes: NodeChanges = { componentId }
  for (const field of instanceSyncedFields) {
    if (!hasOverride(record, instanceId, instanceId, field)) setOwn(changes as Record<string, unknown>, field, copyFieldValue(field, component[field]))
  }
  const current = getMainComponent(graph, instanceId)
  if (!current || instance.name === current.name) changes.name = component.name
  for (const childId of [...instance.childIds]) graph.deleteNode(childId)
  graph.updateNode(instanceId, changes)
  copyComponentChildren(graph, componentId, instanceId, 'deep')
  return true
}

/**
 * Detaches every instance at or below the roots whose component is not in the graph (content pasted from another
 * document): a file keeps an instance's content only through its component, so such an instance would be saved
 * empty.
 */
export function detachOrphanInstances(graph: SceneGraph, rootIds: readonly string[]): void {
  for (const rootId of rootIds) {
    const root = graph.getNode(rootId)
    const nodes = root ? [root, ...graph.flattenTree(rootId).map((entry) => entry.node)] : []
    for (const node of nodes) {
      if (node.type !== 'INSTANCE' || (node.componentId !== null && graph.getNode(node.componentId))) continue
      detachInstance(graph, node.id)
    }
  }
}

/** Turns an instance into a plain frame, on the stored node and without an event; descendants stay as they are. */
export function detachInstance(graph: SceneGraph, nodeId: string): void {
  const node = graph.getNode(nodeId)
  if (node?.type !== 'INSTANCE') return
  graph.unindexInstance(node)
  node.type = 'FRAME'
  node.componentId = null
  clearOverrides(node.instanceOverrides)
}
