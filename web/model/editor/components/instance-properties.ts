// Reading and setting the component properties of an instance.
import {
  applyComponentProperty,
  instancePropertyDefinitions,
  resolveComponentReference,
} from '../../graph/components/component-properties'
import type { ComponentPropertyDefinition } from '../../graph/components/component-types'
import { getMainComponent } from '../../graph/components/instances'
import { assertLibraryEditable } from '../../graph/components/library-guard'
import type { ComponentContext } from './component-context'
import { recordSubtreeEdit } from './subtree-records'

export type SwitchVariant = (instanceId: string, propertyName: string, value: string) => unknown

export function createInstancePropertyOperations(ctx: ComponentContext, switchVariant: SwitchVariant) {
  const instanceOf = (id: string) => {
    const node = ctx.graph.getNode(id)
    return node?.type === 'INSTANCE' ? node : undefined
  }

  const getInstanceComponentPropertyDefinitions = (id: string): ComponentPropertyDefinition[] => {
    const instance = instanceOf(id)
    return instance ? instancePropertyDefinitions(ctx.graph, instance) : []
  }

  /** Applies every assignment again whose definition exists and is not a variant (after a variant switch). */
  const reapplyInstanceComponentProperties = (id: string): void => {
    const instance = instanceOf(id)
    if (!instance) return
    const definitions = new Map(getInstanceComponentPropertyDefinitions(id).map((definition) => [definition.id, definition]))
    for (const [propertyId, value] of Object.entries(instance.componentPropertyAssignments)) {
      const definition = definitions.get(propertyId)
      if (definition && definition.type !== 'VARIANT') applyComponentProperty(ctx.graph, id, definition, value)
    }
  }

  return {
    getInstanceComponentPropertyDefinitions,
    reapplyInstanceComponentProperties,

    getInstanceComponentPropertyValue(id: string, definition: ComponentPropertyDefinition): string {
      const instance = instanceOf(id)
      if (!instance) return definition.defaultValue
      if (definition.type === 'VARIANT') {
        return getMainComponent(ctx.graph, id)?.componentPropertyValues[definition.name] ?? definition.defaultValue
      }
      const value = instance.componentPropertyAssignments[definition.id] ?? definition.defaultValue
      if (definition.type !== 'INSTANCE_SWAP') return value
      return resolveComponentReference(ctx.graph, value)?.id ?? value
    },

    /** A variant property switches the variant; the others are applied, with undo over the instance's whole subtree. */
    setInstanceComponentProperty(id: string, propertyId: string, value: string): void {
      if (!instanceOf(id)) return
      assertLibraryEditable(ctx.graph, id)
      const definition = getInstanceComponentPropertyDefinitions(id).find((entry) => entry.id === propertyId)
      if (!definition) return
      if (definition.type === 'VARIANT') {
        switchVariant(id, definition.name, value)
        return
      }
      recordSubtreeEdit(ctx, id, `Change ${definition.name}`, () => applyComponentProperty(ctx.graph, id, definition, value) !== null)
    },
  }
}
