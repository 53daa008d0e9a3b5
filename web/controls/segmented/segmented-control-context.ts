import type { ComputedRef } from 'vue'
import { createControlContext } from '../context/create-context'

export type SegmentedMode = 'single' | 'multiple' | 'action'

export interface SegmentedControlContext {
  mode: ComputedRef<SegmentedMode>
  modelValue: ComputedRef<unknown>
  disabled: ComputedRef<boolean>
  selected(value: string): boolean
  activate(value: string): void
}

export const [useSegmentedControl, provideSegmentedControl] = createControlContext<SegmentedControlContext>('SegmentedControl')
