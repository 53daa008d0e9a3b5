// Questions about a component set: its options, default variant, conflicts and gaps, and what an instance can switch to.
import type { Dict } from '../../graph/nodes/basic-types'
import type { SceneNode } from '../../graph/nodes/node-types'
import { getMainComponent } from '../../graph/components/instances'
import type { ComponentContext } from './component-context'
import { parentSetOf } from './component-context'
import { combinationKey, orderedVariantValues, variantDefinitions } from './variant-names'
import { componentSetOf, findVariant, inVariantOrder, usedValues, variantsOf } from './variant-sets'

export type ValidationIssue =
  | { kind: 'missing-value'; propertyId: string; propertyName: string; componentIds: string[] }
  | { kind: 'duplicate-combination'; values: Dict<string>; componentIds: string[] }

export interface VariantConflict {
  values: Dict<string>
  componentIds: string[]
}

export function createVariantQueries(ctx: Pick<ComponentContext, 'graph'>) {
  const setDefinitions = (setId: string) => variantDefinitions(componentSetOf(ctx.graph, setId)?.componentPropertyDefinitions ?? [])

  const findVariantByValues = (setId: string, values: Readonly<Dict<string>>): SceneNode | undefined =>
    findVariant(ctx.graph, setId, values)

  const collectVariantOptions = (setId: string): Map<string, Set<string>> => {
    const values = variantsOf(ctx.graph, setId).map((variant) => variant.componentPropertyValues)
    return new Map(setDefinitions(setId).map((definition) => [definition.name, new Set(usedValues(definition, values))]))
  }

  const getComponentSetVariantConflicts = (setId: string): VariantConflict[] => {
    const definitions = setDefinitions(setId)
    const groups = new Map<string, VariantConflict>()
    for (const variant of variantsOf(ctx.graph, setId)) {
      const values = orderedVariantValues(definitions, variant.componentPropertyValues)
      const key = combinationKey(definitions, values)
      const group = groups.get(key) ?? { values, componentIds: [] }
      group.componentIds.push(variant.id)
      groups.set(key, group)
    }
    return [...groups.values()].filter((group) => group.componentIds.length > 1)
  }

  return {
    collectVariantOptions,
    findVariantByValues,
    getComponentSetVariantConflicts,

    getDefaultVariantForComponentSet: (setId: string): SceneNode | undefined => inVariantOrder(variantsOf(ctx.graph, setId))[0],

    validateComponentSet(setId: string): ValidationIssue[] {
      const variants = variantsOf(ctx.graph, setId)
      const issues: ValidationIssue[] = []
      for (const definition of setDefinitions(setId)) {
        const lacking = variants.filter((variant) => (variant.componentPropertyValues[definition.name] ?? '').trim() === '')
        if (lacking.length === 0) continue
        const componentIds = lacking.map((variant) => variant.id)
        issues.push({ kind: 'missing-value', propertyId: definition.id, propertyName: definition.name, componentIds })
      }
      for (const conflict of getComponentSetVariantConflicts(setId)) issues.push({ kind: 'duplicate-combination', ...conflict })
      return issues
    },

    /** Each value of the property used in the instance's set, and whether a variant has it with the instance's other values. */
    getVariantOptionAvailability(instanceId: string, propertyName: string): { value: string; available: boolean }[] {
      const instance = ctx.graph.getNode(instanceId)
      const current = instance?.type === 'INSTANCE' ? getMainComponent(ctx.graph, instanceId) : undefined
      const set = parentSetOf(ctx, current)
      if (!current || !set) return []
      const values = orderedVariantValues(set.componentPropertyDefinitions, current.componentPropertyValues)
      return [...(collectVariantOptions(set.id).get(propertyName) ?? [])].map((value) => ({
        value,
        available: findVariantByValues(set.id, { ...values, [propertyName]: value }) !== undefined,
      }))
    },
  }
}
