// Adding, removing, renaming and reordering the properties of a component set.
import type { ComponentPropertyDefinition, ComponentPropertyType } from '../../graph/components/component-types'
import { deepCopy } from '../../graph/copying/deep-copy'
import { emptyDict } from '../../graph/nodes/dict'
import { newPropertyId, type ComponentContext } from './component-context'
import { commitSetEdit, guardSet, isPermutation, planFor } from './set-edits'
import { componentSetOf } from './variant-sets'

function sameOrder(a: readonly string[], b: readonly string[]): boolean {
  return a.length === b.length && a.every((item, k) => item === b[k])
}

export function createPropertyDefinitionOperations(ctx: ComponentContext) {
  /** The set, guarded, and a plan of it; none when the node is not a set. */
  const open = (setId: string) => {
    if (!componentSetOf(ctx.graph, setId)) return null
    guardSet(ctx.graph, setId)
    return planFor(ctx.graph, setId)
  }

  return {
    getComponentSetPropertyDefs(setId: string): ComponentPropertyDefinition[] {
      return deepCopy(componentSetOf(ctx.graph, setId)?.componentPropertyDefinitions ?? [])
    },

    addPropertyDefinition(setId: string, name: string, type: ComponentPropertyType = 'VARIANT', defaultValue = ''): string | undefined {
      const plan = open(setId)
      const trimmed = name.trim()
      if (!plan || trimmed === '' || plan.definitions.some((definition) => definition.name === trimmed)) return undefined
      const definition: ComponentPropertyDefinition = { id: newPropertyId(), name: trimmed, type, defaultValue }
      if (type === 'VARIANT') {
        definition.variantOptions = [defaultValue]
        for (const values of plan.values.values()) values[trimmed] = defaultValue
      }
      plan.definitions.push(definition)
      commitSetEdit(ctx, setId, 'Add property', plan, { recompute: type === 'VARIANT' })
      return definition.id
    },

    removePropertyDefinition(setId: string, propertyId: string): boolean {
      const plan = open(setId)
      const definition = plan?.definitions.find((entry) => entry.id === propertyId)
      if (!plan || !definition) return false
      plan.definitions = plan.definitions.filter((entry) => entry.id !== propertyId)
      const variant = definition.type === 'VARIANT'
      if (variant) for (const values of plan.values.values()) delete values[definition.name]
      commitSetEdit(ctx, setId, 'Remove property', plan, { recompute: variant })
      return true
    },

    renamePropertyDefinition(setId: string, propertyId: string, name: string): boolean {
      const plan = open(setId)
      const definition = plan?.definitions.find((entry) => entry.id === propertyId)
      const trimmed = name.trim()
      if (!plan || !definition || trimmed === '') return false
      if (definition.name === trimmed) return true
      if (plan.definitions.some((entry) => entry.name === trimmed)) return false
      if (definition.type === 'VARIANT') {
        for (const [id, values] of plan.values) {
          const renamed = emptyDict<string>()
          for (const [key, value] of Object.entries(values)) renamed[key === definition.name ? trimmed : key] = value
          renamed[trimmed] ??= ''
          plan.values.set(id, renamed)
        }
      }
      definition.name = trimmed
      commitSetEdit(ctx, setId, 'Rename property', plan)
      return true
    },

    reorderPropertyDefinitions(setId: string, propertyIds: readonly string[]): boolean {
      const plan = open(setId)
      const current = plan?.definitions.map((definition) => definition.id) ?? []
      if (!plan || !isPermutation(propertyIds, current)) return false
      if (sameOrder(propertyIds, current)) return true
      plan.definitions = propertyIds.map((id) => plan.definitions.find((definition) => definition.id === id) as ComponentPropertyDefinition)
      commitSetEdit(ctx, setId, 'Reorder properties', plan, { renameAll: true })
      return true
    },
  }
}
