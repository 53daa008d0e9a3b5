// Renaming and reordering the options of a variant property, and setting one variant's value.
import { assertNodesEditable } from '../../graph/components/library-guard'
import type { ComponentContext } from './component-context'
import { parentSetOf } from './component-context'
import { commitSetEdit, guardSet, isPermutation, planFor, planHasDuplicates } from './set-edits'
import { combinationKey } from './variant-names'
import { componentSetOf } from './variant-sets'

export type VariantEditResult =
  | { kind: 'invalid' }
  | { kind: 'unchanged' }
  | { kind: 'conflict'; componentIds: [string, string] }
  | { kind: 'changed' }

export function createVariantValueOperations(ctx: ComponentContext) {
  /** The set's plan and its variant property; none when either is missing. */
  const openProperty = (setId: string, propertyId: string) => {
    if (!componentSetOf(ctx.graph, setId)) return null
    guardSet(ctx.graph, setId)
    const plan = planFor(ctx.graph, setId)
    const definition = plan.definitions.find((entry) => entry.id === propertyId && entry.type === 'VARIANT')
    return definition ? { plan, definition } : null
  }

  return {
    /** Refused when the new value is empty, the same, or would make two variants equal. */
    renameVariantValue(setId: string, propertyId: string, oldValue: string, newValue: string): boolean {
      const opened = openProperty(setId, propertyId)
      const value = newValue.trim()
      if (!opened || value === '' || value === oldValue) return false
      const { plan, definition } = opened
      for (const values of plan.values.values()) if (values[definition.name] === oldValue) values[definition.name] = value
      if (planHasDuplicates(plan)) return false
      definition.variantOptions = (definition.variantOptions ?? []).map((option) => (option === oldValue ? value : option))
      if (definition.defaultValue === oldValue) definition.defaultValue = value
      commitSetEdit(ctx, setId, 'Rename variant value', plan, { recompute: true })
      return true
    },

    reorderVariantValues(setId: string, propertyId: string, values: readonly string[]): boolean {
      const opened = openProperty(setId, propertyId)
      const options = opened?.definition.variantOptions ?? []
      if (!opened || !isPermutation(values, options)) return false
      if (values.every((value, k) => value === options[k])) return true
      opened.definition.variantOptions = [...values]
      opened.definition.defaultValue = values[0] ?? ''
      commitSetEdit(ctx, setId, 'Reorder variant values', opened.plan)
      return true
    },

    setVariantPropertyValue(variantId: string, propertyId: string, value: string): VariantEditResult {
      const variant = ctx.graph.getNode(variantId)
      const set = parentSetOf(ctx, variant)
      const trimmed = value.trim()
      if (!variant || !set || trimmed === '') return { kind: 'invalid' }
      assertNodesEditable(ctx.graph, [variantId])
      const plan = planFor(ctx.graph, set.id)
      const definition = plan.definitions.find((entry) => entry.id === propertyId && entry.type === 'VARIANT')
      const values = plan.values.get(variantId)
      if (!definition || !values) return { kind: 'invalid' }
      if (values[definition.name] === trimmed) return { kind: 'unchanged' }
      values[definition.name] = trimmed
      const key = combinationKey(plan.definitions, values)
      for (const [id, other] of plan.values) {
        if (id !== variantId && combinationKey(plan.definitions, other) === key) return { kind: 'conflict', componentIds: [variantId, id] }
      }
      commitSetEdit(ctx, set.id, `Change ${definition.name}`, plan, { recompute: true })
      return { kind: 'changed' }
    },
  }
}
