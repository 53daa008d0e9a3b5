// Variant names such as "Size=Large, State=Hover" and the values they stand for.
import type { ComponentPropertyDefinition } from '../../graph/components/component-types'
import type { Dict } from '../../graph/nodes/basic-types'
import { emptyDict } from '../../graph/nodes/dict'

/** Pairs "name=value" split at ","; parts without "=" are ignored. */
export function parseVariantName(name: string): Dict<string> {
  const values = emptyDict<string>()
  for (const part of name.split(',')) {
    const equals = part.indexOf('=')
    if (equals < 0) continue
    values[part.slice(0, equals).trim()] = part.slice(equals + 1).trim()
  }
  return values
}

export function buildVariantName(values: Readonly<Dict<string>>): string {
  return Object.entries(values)
    .map(([name, value]) => `${name}=${value}`)
    .join(', ')
}

export function variantDefinitions(definitions: readonly ComponentPropertyDefinition[]): ComponentPropertyDefinition[] {
  return definitions.filter((definition) => definition.type === 'VARIANT')
}

/** The variant properties in definition order with the variant's value each, a missing one empty. */
export function orderedVariantValues(definitions: readonly ComponentPropertyDefinition[], values: Readonly<Dict<string>>): Dict<string> {
  const ordered = emptyDict<string>()
  for (const definition of variantDefinitions(definitions)) ordered[definition.name] = values[definition.name] ?? ''
  return ordered
}

export function variantNameFor(definitions: readonly ComponentPropertyDefinition[], values: Readonly<Dict<string>>): string {
  return buildVariantName(orderedVariantValues(definitions, values))
}

/** One text per combination of values, for telling duplicates apart. */
export function combinationKey(definitions: readonly ComponentPropertyDefinition[], values: Readonly<Dict<string>>): string {
  return Object.values(orderedVariantValues(definitions, values)).join('\0')
}
