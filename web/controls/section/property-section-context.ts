import type { ComputedRef } from 'vue'
import { createControlContext } from '../context/create-context'

export interface PropertySectionContext {
  slotProps: ComputedRef<{
    open: boolean
    empty: boolean
    stateAttrs: Record<string, string | undefined>
    actions: { open(): void; close(): void; toggle(): void }
  }>
  disabled: ComputedRef<boolean>
}

export const [usePropertySection, providePropertySection] = createControlContext<PropertySectionContext>('PropertySection')
