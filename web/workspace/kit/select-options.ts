import type { UiClasses } from './ui-classes'

export interface SelectOption {
  value: string
  label: string
  disabled?: boolean
}

export interface SelectOptionGroup {
  label?: string
  items: SelectOption[]
}

/** Props shared by the select fields. */
export interface SelectFieldProps {
  label?: string
  placeholder?: string
  disabled?: boolean
  ui?: UiClasses<'trigger' | 'content' | 'item'>
}
