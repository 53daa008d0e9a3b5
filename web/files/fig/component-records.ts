// The component side of written records: component and instance links, overrides and swaps,
// property definitions, references and assignments, and the variant values of component sets.
import { instancePropertyDefinitions } from '../../model/graph/components/component-properties'
import type { ComponentPropertyDefinition } from '../../model/graph/components/component-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { parseGuidText } from './import/kiwi-values'
import type { KiwiGUID, NodeChange } from './kiwi-records'
import { writeSceneFields } from './node-change-fields'

/** Scene fields whose edit makes a kept record's component fields stale. */
const COMPONENT_FIELDS = [
  'type', 'componentId', 'instanceOverrides', 'componentPropertyDefinitions', 'componentPropertyReferences',
  'componentPropertyAssignments', 'componentPropertyValues',
]
/** Override entries that only tell the instance which node a copy mirrors. */
const LINK_FIELDS = new Set(['componentId', 'sourceComponentId'])
const PROPERTY_TYPES: Record<ComponentPropertyDefinition['type'], string> = {
  BOOLEAN: 'BOOL', TEXT: 'TEXT', INSTANCE_SWAP: 'INSTANCE_SWAP', VARIANT: 'VARIANT',
}
const REFERENCE_FIELDS = { VISIBLE: 'VISIBLE', TEXT: 'TEXT_DATA', INSTANCE_SWAP: 'OVERRIDDEN_SYMBOL_ID' } as const

export interface ComponentRecordContext {
  graph: SceneGraph
  /** The GUID a node was written under; none for nodes without a record (the content of instances). */
  nodeGuid(id: string): KiwiGUID | null
  /** A GUID for a record id that is not one (a property id made in the editor). */
  freshGuid(): KiwiGUID
  sortPosition(index: number): string
}

/** A node written with its record and whether that record was built afresh. */
export interface WrittenNode {
  node: SceneNode
  change: NodeChange
  fresh: boolean
}

const edited = (node: SceneNode, fields: readonly string[]) => node.source.editedFields.some((field) => fields.includes(field))

/** Whether any node under the instance was edited; asked of every kept instance on a save, so it builds no list. */
function hasEditedContent(graph: SceneGraph, instance: SceneNode): boolean {
  const pending = [...instance.childIds]
  const seen = new Set<string>()
  for (let id = pending.pop(); id !== undefined; id = pending.pop()) {
    const node = graph.getNode(id)
    if (!node || seen.has(id)) continue
    if (node.source.editedFields.length > 0) return true
    seen.add(id)
    for (const childId of node.childIds) pending.push(childId)
  }
  return false
}

export function createComponentRecordWriter(ctx: ComponentRecordContext) {
  const { graph } = ctx
  const propertyGuids = new Map<string, KiwiGUID>()
  const propertyGuid = (id: string): KiwiGUID => {
    let guid = propertyGuids.get(id)
    if (!guid) {
      guid = parseGuidText(id) ?? ctx.freshGuid()
      propertyGuids.set(id, guid)
    }
    return guid
  }

  const propertyValue = (type: ComponentPropertyDefinition['type'] | undefined, value: string) => {
    if (type === 'BOOLEAN') return { boolValue: value === 'true' }
    const component = type === 'INSTANCE_SWAP' ? ctx.nodeGuid(value) : null
    return component ? { guidValue: component } : { textValue: { characters: value } }
  }

  const definitionRecord = (definition: ComponentPropertyDefinition, index: number) => {
    const record: Record<string, unknown> = {
      id: propertyGuid(definition.id),
      name: definition.name,
      type: PROPERTY_TYPES[definition.type] ?? 'VARIANT',
      initialValue: propertyValue(definition.type, definition.defaultValue),
      sortPosition: ctx.sortPosition(index),
    }
    if (definition.type === 'VARIANT') record.preferredValues = { stringValues: [...(definition.variantOptions ?? [])] }
    if (definition.type === 'INSTANCE_SWAP' && definition.preferredValues?.length) {
      record.preferredValues = { instanceSwapValues: definition.preferredValues.map((key) => ({ type: 'COMPONENT', key })) }
    }
    return record
  }

  /**
   * The overrides of an instance and of the instances nested in it, by node: a nested instance
   * keeps the overrides of its own fields in its own record.
   */
  const overridesWithin = (instance: SceneNode): Map<string, Map<string, unknown>> => {
    const merged = new Map<string, Map<string, unknown>>()
    const add = (nodeId: string, fields: Map<string, unknown>) => {
      const entry = merged.get(nodeId) ?? new Map<string, unknown>()
      for (const [field, value] of fields) if (!entry.has(field)) entry.set(field, value)
      merged.set(nodeId, entry)
    }
    for (const [nodeId, fields] of instance.instanceOverrides.descendants) add(nodeId, fields)
    for (const { node } of graph.flattenTree(instance.id)) {
      if (node.type !== 'INSTANCE') continue
      add(node.id, node.instanceOverrides.self)
      for (const [nodeId, fields] of node.instanceOverrides.descendants) add(nodeId, fields)
    }
    return merged
  }

  /** The node with a record that a copy inside an instance mirrors: a recorded swap source first, then its copy chain. */
  const recordedSource = (overrides: Map<string, Map<string, unknown>>, node: SceneNode): KiwiGUID | null => {
    const swapped = overrides.get(node.id)?.get('sourceComponentId')
    let id = typeof swapped === 'string' ? swapped : node.componentId
    const seen = new Set<string>()
    while (id && !seen.has(id)) {
      const guid = ctx.nodeGuid(id)
      if (guid) return guid
      seen.add(id)
      id = graph.getNode(id)?.componentId ?? null
    }
    return null
  }

  /** The GUIDs of the nested instances down to the node, and of the node, each as its component defines it. */
  const overridePath = (instance: SceneNode, overrides: Map<string, Map<string, unknown>>, target: SceneNode): KiwiGUID[] | null => {
    const chain: SceneNode[] = []
    for (let node: SceneNode | undefined = target; node && node.id !== instance.id; node = graph.getNode(node.parentId ?? '')) {
      if (chain.includes(node)) return null
      chain.unshift(node)
    }
    const guids: KiwiGUID[] = []
    for (const node of chain) {
      if (node !== target && node.type !== 'INSTANCE') continue
      const guid = recordedSource(overrides, node)
      if (!guid) return null
      guids.push(guid)
    }
    return guids
  }

  const symbolOverrides = (instance: SceneNode): NodeChange[] => {
    const overrides = overridesWithin(instance)
    const out: NodeChange[] = []
    for (const [nodeId, fields] of overrides) {
      const target = graph.getNode(nodeId)
      const path = target && graph.isDescendant(nodeId, instance.id) ? overridePath(instance, overrides, target) : null
      if (!target || !path) continue
      const entry: NodeChange = { guidPath: { guids: path } }
      const names = [...fields.keys()].filter((field) => !LINK_FIELDS.has(field))
      if (names.length > 0) writeSceneFields(target, entry, names)
      if (fields.has('componentId') && target.type === 'INSTANCE' && target.componentId) {
        const swap = ctx.nodeGuid(target.componentId)
        if (swap) entry.overriddenSymbolID = swap
      }
      if (Object.keys(entry).length > 1) out.push(entry)
    }
    return out
  }

  const writeInstance = ({ node, change, fresh }: WrittenNode) => {
    const dirty = fresh || edited(node, COMPONENT_FIELDS) || hasEditedContent(graph, node)
    const symbol = node.componentId ? ctx.nodeGuid(node.componentId) : null
    if (!dirty || !symbol) return
    const kept = (change.symbolData ?? {}) as Record<string, unknown>
    change.symbolData = { ...kept, symbolID: symbol, symbolOverrides: symbolOverrides(node) }
    // What the file derived from the old overrides would be drawn over the new ones.
    delete change.derivedSymbolData
    const types = new Map(instancePropertyDefinitions(graph, node).map((definition) => [definition.id, definition.type]))
    change.componentPropAssignments = Object.entries(node.componentPropertyAssignments).map(([id, value]) => ({
      defID: propertyGuid(id),
      value: propertyValue(types.get(id), value),
    }))
  }

  const writeComponentSide = ({ node, change, fresh }: WrittenNode) => {
    if ((node.type === 'COMPONENT' || node.type === 'COMPONENT_SET') && (fresh || edited(node, COMPONENT_FIELDS))) {
      change.componentPropDefs = node.componentPropertyDefinitions.map(definitionRecord)
      if (node.type === 'COMPONENT_SET') change.isStateGroup = true
    }
    const set = node.type === 'COMPONENT' && node.parentId ? graph.getNode(node.parentId) : undefined
    if (set?.type === 'COMPONENT_SET' && (fresh || edited(node, COMPONENT_FIELDS) || edited(set, COMPONENT_FIELDS))) {
      change.variantPropSpecs = set.componentPropertyDefinitions
        .filter((definition) => definition.type === 'VARIANT')
        .map((definition) => ({ propDefId: propertyGuid(definition.id), value: node.componentPropertyValues[definition.name] ?? '' }))
    }
    if (node.componentPropertyReferences.length > 0 && (fresh || edited(node, COMPONENT_FIELDS))) {
      change.componentPropRefs = node.componentPropertyReferences.map((reference) => ({
        defID: propertyGuid(reference.propertyId),
        componentPropNodeField: REFERENCE_FIELDS[reference.field],
      }))
    }
  }

  return {
    /** Writes the component fields of a written node; called once every node has its GUID. */
    write(written: WrittenNode): void {
      if (written.node.type === 'INSTANCE') writeInstance(written)
      writeComponentSide(written)
    },
  }
}

/** Whether `write` leaves the kept record of a node that was not edited itself as the file had it. */
export function leavesKeptRecord(graph: SceneGraph, node: SceneNode): boolean {
  if (node.type === 'INSTANCE' && hasEditedContent(graph, node)) return false
  const set = node.type === 'COMPONENT' && node.parentId ? graph.getNode(node.parentId) : undefined
  return set?.type !== 'COMPONENT_SET' || !edited(set, COMPONENT_FIELDS)
}

/** Whether a node carries anything of components. */
export function hasComponentFields(node: SceneNode): boolean {
  return (
    node.type === 'INSTANCE' || node.type === 'COMPONENT' || node.type === 'COMPONENT_SET' || node.componentPropertyReferences.length > 0
  )
}
