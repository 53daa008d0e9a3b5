// The slot of a bindable value root, as the variable picker and the pills read it.
import type { Variable } from '../../../model/graph/variables/variable-types'
import type { BindingState } from '../../../controls/bindable/binding-provider'

export interface BindingSlot {
  state: BindingState
  variable: Variable | undefined
  resolvedValue: unknown
  open: boolean
  searchTerm: string
  variables: Variable[]
  actions: {
    bind(variableId: string): void
    unbind(): void
    create(name?: string): void
    openPicker(): void
    closePicker(): void
    togglePicker(): void
    setSearchTerm(text: string): void
  }
}
