// How scripts name component properties and the components they prefer.
import type { ComponentPropertyDefinition, ComponentPropertyReference } from '../graph/components/component-types'
import type { SceneGraph } from '../graph/tree/scene-graph'

/** A variant property by its name; others by name, "#" and id. */
export const propertyKey = (definition: ComponentPropertyDefinition) =>
  definition.type === 'VARIANT' ? definition.name : `${definition.name}#${definition.id}`

/** By property key, or by plain name for a variant property. */
export function findDefinition(definitions: readonly ComponentPropertyDefinition[], key: string): ComponentPropertyDefinition | undefined {
  return definitions.find((definition) => propertyKey(definition) === key || (definition.type === 'VARIANT' && definition.name === key))
}

/** A boolean's stored text. */
export const booleanText = (value: unknown) => (value === true || value === 'true' ? 'true' : 'false')

/** Stored ids of components or sets that exist, as {type, key}; other ids are dropped. */
export function preferredValuesOf(graph: SceneGraph, ids: readonly string[]): { type: string; key: string }[] {
  return ids.flatMap((id) => {
    const node = graph.getNode(id)
    if (node?.type !== 'COMPONENT' && node?.type !== 'COMPONENT_SET') return []
    return [{ type: node.type, key: node.componentKey ?? node.sourceLibraryKey ?? node.id }]
  })
}

/** The keys of `preferredValues` given by a script. */
export function preferredKeys(value: unknown): string[] {
  if (!Array.isArray(value)) throw new TypeError('preferredValues must be an array')
  return value.map((entry: { key?: unknown } | null) => String(entry?.key ?? ''))
}

const FIELD_NAMES: Record<ComponentPropertyReference['field'], string> = { INSTANCE_SWAP: 'mainComponent', TEXT: 'characters', VISIBLE: 'visible' }

export const scriptFieldName = (field: ComponentPropertyReference['field']) => FIELD_NAMES[field]

export const referenceField = (name: string): ComponentPropertyReference['field'] =>
  name === 'mainComponent' ? 'INSTANCE_SWAP' : name === 'characters' ? 'TEXT' : 'VISIBLE'
