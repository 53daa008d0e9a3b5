// The component-property members of every node proxy: definitions, references, instance values and their edits.
import { applyComponentProperty, deleteComponentProperty, findPropertyTargets, instancePropertyDefinitions, nodesToClean } from '../graph/components/component-properties'
import type { ComponentPropertyDefinition, ComponentPropertyType } from '../graph/components/component-types'
import { assertNodesEditable } from '../graph/components/library-guard'
import type { SceneNode } from '../graph/nodes/node-types'
import { newPropertyId } from '../editor/components/component-context'
import { NodeProxy } from './node-proxy'
import { booleanText, findDefinition, preferredKeys, preferredValuesOf, propertyKey, referenceField, scriptFieldName } from './component-property-keys'

const REFERENCE_TYPES: ReadonlySet<string> = new Set(['INSTANCE', 'COMPONENT', 'FRAME', 'TEXT'])
const isOwner = (node: SceneNode) => node.type === 'COMPONENT' || node.type === 'COMPONENT_SET'
const hasSwapReference = (node: SceneNode) => node.componentPropertyReferences.some((ref) => ref?.field === 'INSTANCE_SWAP')

function definitionRecord(proxy: NodeProxy, definition: ComponentPropertyDefinition, value: { defaultValue: unknown } | { value: unknown }) {
  const record: Record<string, unknown> = { type: definition.type, ...value }
  if (definition.preferredValues) record.preferredValues = preferredValuesOf(proxy.facade.graph, definition.preferredValues)
  return record
}

const asShown = (definition: ComponentPropertyDefinition, text: string): unknown => (definition.type === 'BOOLEAN' ? text === 'true' : text)

function ownerOnly(proxy: NodeProxy, member: string): SceneNode {
  const node = proxy.node()
  if (!isOwner(node)) throw new Error(`${member}() can only be called on components`)
  return node
}

function knownDefinition(node: SceneNode, key: string): ComponentPropertyDefinition {
  const definition = findDefinition(node.componentPropertyDefinitions, key)
  if (!definition) throw new Error(`Unknown component property: ${key}`)
  return definition
}

const MEMBERS: Record<string, PropertyDescriptor & ThisType<NodeProxy>> = {
  componentPropertyDefinitions: {
    get(this: NodeProxy) {
      const node = this.node()
      if (!isOwner(node)) return {}
      return Object.fromEntries(
        node.componentPropertyDefinitions.map((definition) => {
          const record = definitionRecord(this, definition, { defaultValue: asShown(definition, definition.defaultValue) })
          if (definition.variantOptions) record.variantOptions = [...definition.variantOptions]
          return [propertyKey(definition), record]
        }),
      )
    },
  },
  componentPropertyReferences: {
    get(this: NodeProxy) {
      const node = this.node()
      if (!REFERENCE_TYPES.has(node.type)) return null
      return Object.fromEntries(node.componentPropertyReferences.filter(Boolean).map((ref) => [scriptFieldName(ref.field), ref.propertyId]))
    },
    set(this: NodeProxy, value: unknown) {
      if (value !== null && (typeof value !== 'object' || Array.isArray(value))) throw new TypeError('componentPropertyReferences expects an object or null')
      const entries = value === null ? [] : Object.entries(value as Record<string, unknown>)
      this.write({ componentPropertyReferences: entries.map(([name, id]) => ({ propertyId: String(id), field: referenceField(name) })) }, true)
    },
  },
  componentProperties: {
    get(this: NodeProxy) {
      const node = this.node()
      if (node.type !== 'INSTANCE') return {}
      return Object.fromEntries(
        instancePropertyDefinitions(this.facade.graph, node).map((definition) => {
          const text = node.componentPropertyAssignments[definition.id] ?? definition.defaultValue
          return [propertyKey(definition), definitionRecord(this, definition, { value: asShown(definition, text) })]
        }),
      )
    },
  },
  isExposedInstance: {
    get(this: NodeProxy) {
      const node = this.node()
      return node.type === 'INSTANCE' && hasSwapReference(node)
    },
    set(this: NodeProxy, value: unknown) {
      const node = this.node()
      if (node.type !== 'INSTANCE') throw new Error('isExposedInstance is only supported on instances')
      if (value === false) this.write({ componentPropertyReferences: node.componentPropertyReferences.filter((ref) => ref?.field !== 'INSTANCE_SWAP') }, true)
    },
  },
  exposedInstances: {
    get(this: NodeProxy) {
      const node = this.node()
      if (node.type !== 'INSTANCE') return []
      return this.findAll((proxy) => {
        const found = proxy.node()
        return found.type === 'INSTANCE' && hasSwapReference(found)
      })
    },
  },
  setProperties: {
    value(this: NodeProxy, values: Record<string, unknown>) {
      const node = this.node()
      if (node.type !== 'INSTANCE') throw new Error('setProperties() can only be called on instances')
      const graph = this.facade.graph
      for (const [key, value] of Object.entries(values ?? {})) {
        const definition = findDefinition(instancePropertyDefinitions(graph, node), key)
        if (!definition) throw new Error(`Unknown component property: ${key}`)
        if (definition.type === 'VARIANT') throw new Error('setProperties() cannot set VARIANT properties through the adapter')
        assertNodesEditable(graph, [node.id, ...findPropertyTargets(graph, node, definition.id).map((target) => target.node.id)])
        if (!applyComponentProperty(graph, node.id, definition, String(value))) throw new Error(`Unable to apply component property: ${propertyKey(definition)}`)
      }
    },
  },
  addComponentProperty: {
    value(this: NodeProxy, name: string, type: ComponentPropertyType, defaultValue: unknown, options?: { preferredValues?: unknown }) {
      const node = ownerOnly(this, 'addComponentProperty')
      const definition: ComponentPropertyDefinition = {
        id: newPropertyId(),
        name: String(name ?? '').trim(),
        type,
        defaultValue: type === 'BOOLEAN' ? booleanText(defaultValue) : String(defaultValue),
      }
      if (options?.preferredValues !== undefined) definition.preferredValues = preferredKeys(options.preferredValues)
      this.write({ componentPropertyDefinitions: [...node.componentPropertyDefinitions, definition] }, true)
      return propertyKey(definition)
    },
  },
  editComponentProperty: {
    value(this: NodeProxy, key: string, changes: { name?: unknown; defaultValue?: unknown; preferredValues?: unknown }) {
      const node = ownerOnly(this, 'editComponentProperty')
      const definition = knownDefinition(node, key)
      if (changes.defaultValue !== undefined && !['BOOLEAN', 'TEXT', 'INSTANCE_SWAP'].includes(definition.type)) {
        throw new Error(`defaultValue is not supported for ${definition.type} properties`)
      }
      const name = changes.name === undefined ? undefined : String(changes.name).trim()
      if (name === '') throw new Error('Property name must not be empty')
      const next: ComponentPropertyDefinition = { ...definition }
      if (name) next.name = name
      if (changes.defaultValue !== undefined) next.defaultValue = definition.type === 'BOOLEAN' ? booleanText(changes.defaultValue) : String(changes.defaultValue)
      if (changes.preferredValues !== undefined) next.preferredValues = preferredKeys(changes.preferredValues)
      this.write({ componentPropertyDefinitions: node.componentPropertyDefinitions.map((d) => (d === definition ? next : d)) }, true)
      return propertyKey(next)
    },
  },
  deleteComponentProperty: {
    value(this: NodeProxy, key: string) {
      const node = ownerOnly(this, 'deleteComponentProperty')
      const definition = knownDefinition(node, key)
      const graph = this.facade.graph
      const touched = nodesToClean(graph, node).filter(
        (n) => n.componentPropertyReferences.some((ref) => ref?.propertyId === definition.id) || n.componentPropertyAssignments[definition.id] !== undefined,
      )
      assertNodesEditable(graph, [node.id, ...touched.map((n) => n.id)])
      deleteComponentProperty(graph, node.id, definition.id)
    },
  },
}

for (const [name, descriptor] of Object.entries(MEMBERS)) {
  Object.defineProperty(NodeProxy.prototype, name, { ...descriptor, enumerable: false, configurable: true, ...('value' in descriptor ? { writable: true } : {}) })
}

export const COMPONENT_PROPERTY_MEMBER_NAMES: readonly string[] = Object.keys(MEMBERS)
