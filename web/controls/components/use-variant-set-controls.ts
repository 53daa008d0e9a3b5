// The variant editor of the selected component set, or of the set of the selected variant.
import { computed } from 'vue'
import type { VariantEditResult } from '../../model/editor/components/variant-values'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { useEditor } from '../../canvas/editor-injection'
import { sceneComputed } from '../selection/scene-computed'

interface VariantSetContext {
  componentSet: SceneNode
  variant: SceneNode | null
}

/**
 * The values the variants use, in the order of the property's options (the order a reorder sets), then any value
 * not among the options in order of first use.
 */
function inOptionOrder(used: ReadonlySet<string> | undefined, options: readonly string[] | undefined): string[] {
  const values = [...(used ?? [])]
  const listed = (options ?? []).filter((option) => used?.has(option))
  return [...new Set([...listed, ...values])]
}

export function useVariantSetControls() {
  const store = useEditor()
  const context = sceneComputed<VariantSetContext | null>(store, () => {
    const node = store.getSelectedNode()
    if (node?.type === 'COMPONENT_SET') return { componentSet: node, variant: null }
    const parent = node?.type === 'COMPONENT' && node.parentId ? store.graph.getNode(node.parentId) : undefined
    return node && parent?.type === 'COMPONENT_SET' ? { componentSet: parent, variant: node } : null
  })
  const components = store.components
  /** Runs the operation on the set's id; without a set the answer is `none`. */
  const onSet = <T, N>(none: N, operation: (setId: string) => T): T | N => {
    const set = context.value?.componentSet
    return set ? operation(set.id) : none
  }

  return {
    active: computed(() => context.value !== null),
    componentSet: computed(() => context.value?.componentSet ?? null),
    variant: computed(() => context.value?.variant ?? null),
    definitions: computed(() =>
      onSet([], (setId) => {
        const options = components.collectVariantOptions(setId)
        return (store.graph.getNode(setId)?.componentPropertyDefinitions ?? [])
          .filter((definition) => definition.type === 'VARIANT')
          .map((definition) => ({ id: definition.id, name: definition.name, values: inOptionOrder(options.get(definition.name), definition.variantOptions) }))
      }),
    ),
    diagnostics: computed(() => onSet([], (setId) => components.getComponentSetVariantConflicts(setId))),
    addProperty: (name: string, defaultValue: string) => onSet(undefined, (setId) => components.addPropertyDefinition(setId, name, 'VARIANT', defaultValue)),
    renameProperty: (id: string, name: string) => onSet(false, (setId) => components.renamePropertyDefinition(setId, id, name)),
    removeProperty: (id: string) => onSet(false, (setId) => components.removePropertyDefinition(setId, id)),
    reorderProperties: (ids: readonly string[]) => onSet(false, (setId) => components.reorderPropertyDefinitions(setId, ids)),
    renameValue: (propertyId: string, oldValue: string, newValue: string) =>
      onSet(false, (setId) => components.renameVariantValue(setId, propertyId, oldValue, newValue)),
    reorderValues: (propertyId: string, values: readonly string[]) => onSet(false, (setId) => components.reorderVariantValues(setId, propertyId, values)),
    setVariantValue(propertyId: string, value: string): VariantEditResult {
      const variant = context.value?.variant
      return variant ? components.setVariantPropertyValue(variant.id, propertyId, value) : { kind: 'invalid' }
    },
    addVariant: () => onSet(undefined, (setId) => components.addVariant(setId)),
    /** The selected variant, or the set's default variant when only the set is selected. */
    duplicateVariant: () =>
      onSet(undefined, (setId) => {
        const source = context.value?.variant ?? components.getDefaultVariantForComponentSet(setId)
        return source ? components.duplicateVariant(source.id) : undefined
      }),
    removeVariant(): boolean {
      const variant = context.value?.variant
      return variant ? components.removeVariant(variant.id) : false
    },
  }
}
