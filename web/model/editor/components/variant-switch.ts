// Switching an instance to the variant of its set that has the requested values.
import { getMainComponent, swapInstanceComponent } from '../../graph/components/instances'
import { assertLibraryEditable } from '../../graph/components/library-guard'
import type { Dict } from '../../graph/nodes/basic-types'
import type { ComponentContext } from './component-context'
import { parentSetOf } from './component-context'
import { recordSubtreeEdit } from './subtree-records'
import { orderedVariantValues } from './variant-names'
import { findVariant } from './variant-sets'

export type VariantSwitchResult =
  | { kind: 'invalid' }
  | { kind: 'unavailable'; requested: Dict<string> }
  | { kind: 'unchanged'; componentId: string }
  | { kind: 'changed'; componentId: string }

export function createVariantSwitch(ctx: ComponentContext, reapplyProperties: (instanceId: string) => void) {
  return function switchInstanceVariant(instanceId: string, propertyName: string, value: string): VariantSwitchResult {
    const instance = ctx.graph.getNode(instanceId)
    const current = instance?.type === 'INSTANCE' ? getMainComponent(ctx.graph, instanceId) : undefined
    const set = parentSetOf(ctx, current)
    if (!current || !set) return { kind: 'invalid' }
    assertLibraryEditable(ctx.graph, instanceId)
    const requested = orderedVariantValues(set.componentPropertyDefinitions, current.componentPropertyValues)
    if (!Object.hasOwn(requested, propertyName)) return { kind: 'invalid' }
    requested[propertyName] = value
    const complete = Object.values(requested).every((entry) => entry.trim() !== '')
    const target = complete ? findVariant(ctx.graph, set.id, requested) : undefined
    if (!target) return { kind: 'unavailable', requested }
    if (target.id === current.id) return { kind: 'unchanged', componentId: current.id }
    const swapped = recordSubtreeEdit(ctx, instanceId, 'Switch variant', () => {
      if (!swapInstanceComponent(ctx.graph, instanceId, target.id)) return false
      reapplyProperties(instanceId)
      return true
    })
    return swapped ? { kind: 'changed', componentId: target.id } : { kind: 'invalid' }
  }
}
