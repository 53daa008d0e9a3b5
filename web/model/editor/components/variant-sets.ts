// The variants of a component set: which they are, their order, and the options they use.
import type { ComponentPropertyDefinition } from '../../graph/components/component-types'
import type { Dict } from '../../graph/nodes/basic-types'
import type { SceneNode } from '../../graph/nodes/node-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'

export function componentSetOf(graph: SceneGraph, id: string): SceneNode | undefined {
  const node = graph.getNode(id)
  return node?.type === 'COMPONENT_SET' ? node : undefined
}

/** The set's component children, in child order. */
export function variantsOf(graph: SceneGraph, setId: string): SceneNode[] {
  return graph.getChildren(setId).filter((child) => child.type === 'COMPONENT')
}

/** Top to bottom, then left to right, then by name: the first is the set's default variant. */
export function inVariantOrder(variants: readonly SceneNode[]): SceneNode[] {
  return [...variants].sort((a, b) => a.y - b.y || a.x - b.x || a.name.localeCompare(b.name))
}

/** The first variant, in variant order, that has every given value. */
export function findVariant(graph: SceneGraph, setId: string, values: Readonly<Dict<string>>): SceneNode | undefined {
  const entries = Object.entries(values)
  return inVariantOrder(variantsOf(graph, setId)).find((variant) =>
    entries.every(([name, value]) => variant.componentPropertyValues[name] === value),
  )
}

const isUsed = (value: string | undefined): value is string => typeof value === 'string' && value.trim() !== ''

/** For each variant property, the values the variants use, distinct, in order of first use. */
export function usedValues(definition: ComponentPropertyDefinition, values: readonly Readonly<Dict<string>>[]): string[] {
  const used = new Set<string>()
  for (const entry of values) {
    const value = entry[definition.name]
    if (isUsed(value)) used.add(value)
  }
  return [...used]
}

/**
 * Options after the values changed: the old options still in use, in their order, then the new
 * values in order of first use; the default stays while it is an option.
 */
export function recomputeOptions(
  definitions: readonly ComponentPropertyDefinition[],
  values: readonly Readonly<Dict<string>>[],
): ComponentPropertyDefinition[] {
  return definitions.map((definition) => {
    if (definition.type !== 'VARIANT') return definition
    const used = usedValues(definition, values)
    const kept = [...new Set(definition.variantOptions ?? [])].filter((option) => used.includes(option))
    const options = [...kept, ...used.filter((value) => !kept.includes(value))]
    const defaultValue = options.includes(definition.defaultValue) ? definition.defaultValue : (options[0] ?? '')
    return { ...definition, variantOptions: options, defaultValue }
  })
}
