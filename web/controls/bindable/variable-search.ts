// Finding variables by name, and the binding state of several fields.
import type { Variable } from '../../model/graph/variables/variable-types'
import type { BindingState } from './binding-provider'

const collator = new Intl.Collator('en', { usage: 'search', sensitivity: 'base' })

/** Whether the name contains the term, ignoring case and accents; every name contains an empty term. */
export function nameContains(name: string, term: string): boolean {
  const needle = term.normalize('NFC')
  if (needle === '') return true
  const haystack = name.normalize('NFC')
  for (let start = 0; start + needle.length <= haystack.length; start++) {
    if (collator.compare(haystack.slice(start, start + needle.length), needle) === 0) return true
  }
  return false
}

export function filterVariablesByName(variables: readonly Variable[], term: string): Variable[] {
  return variables.filter((variable) => nameContains(variable.name, term))
}

/** "unbound" when no field is bound, "bound" when all name one variable, else "mixed". */
export function bindingState(boundIds: readonly (string | undefined)[]): BindingState {
  if (boundIds.every((id) => id === undefined)) return 'unbound'
  return boundIds.every((id) => id === boundIds[0]) ? 'bound' : 'mixed'
}
