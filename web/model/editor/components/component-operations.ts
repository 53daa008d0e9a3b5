// The editor's component module: creation, instances and their properties, component sets and variants.
import { getSelectedNode, getSelectedNodes } from '../operations/selection-actions'
import type { ComponentContext } from './component-context'
import { createComponentNavigation, type SwitchPage } from './component-navigation'
import { createComponentCreation, type WrapNodes } from './create-components'
import { createInstanceDetach } from './detach-instance'
import { createInstancePlacement } from './instance-placement'
import { createInstancePropertyOperations } from './instance-properties'
import { createPropertyDefinitionOperations } from './property-definitions'
import { createVariantMembershipOperations } from './variant-membership'
import { createVariantQueries } from './variant-queries'
import { createVariantSwitch } from './variant-switch'
import { createVariantValueOperations } from './variant-values'

export interface ComponentServices {
  /** The structure module's wrap of nodes in a new container. */
  wrap: WrapNodes
  switchPage: SwitchPage
}

/** The operations as the editor exposes them: the creating and navigating ones take the current selection. */
export function createComponentOperations(ctx: ComponentContext, services: ComponentServices) {
  const creation = createComponentCreation(ctx, services.wrap)
  const detach = createInstanceDetach(ctx)
  const navigation = createComponentNavigation(ctx, services.switchPage)
  const { reapplyInstanceComponentProperties, ...properties } = createInstancePropertyOperations(ctx, (id, name, value) =>
    switchInstanceVariant(id, name, value),
  )
  const switchInstanceVariant = createVariantSwitch(ctx, reapplyInstanceComponentProperties)
  return {
    createComponentFromSelection: () => creation.createComponentFromSelection(getSelectedNodes(ctx)),
    createComponentSetFromComponents: () => creation.createComponentSetFromComponents(getSelectedNodes(ctx)),
    detachInstance: () => detach(getSelectedNode(ctx)),
    focusComponent: navigation.focusComponent,
    goToMainComponent: () => navigation.goToMainComponent(getSelectedNode(ctx)),
    ...createInstancePlacement(ctx),
    ...properties,
    switchInstanceVariant,
    ...createPropertyDefinitionOperations(ctx),
    ...createVariantValueOperations(ctx),
    ...createVariantMembershipOperations(ctx),
    ...createVariantQueries(ctx),
  }
}

export type ComponentOperations = ReturnType<typeof createComponentOperations>
