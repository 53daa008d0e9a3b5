import type { ComponentPropertyDefinition, ComponentPropertyReference } from '../../../model/graph/components/component-types'
import type { Dict } from '../../../model/graph/nodes/basic-types'
import type { VariantPropSpec } from '../../../model/graph/nodes/node-types'
import { emptyDict } from '../../../model/graph/nodes/dict'
import { guidText, list, rec, text, type Rec } from './kiwi-values'

/** The text of a `ComponentPropValue`. */
export function propValueText(value: unknown): string {
  const v = rec(value)
  if (!v) return ''
  if (typeof v.boolValue === 'boolean') return String(v.boolValue)
  if (typeof v.textValue === 'string') return v.textValue
  if (rec(v.textValue)) return text(rec(v.textValue)?.characters) ?? ''
  return guidText(v.guidValue) ?? ''
}

function hasPropValue(value: unknown): boolean {
  const v = rec(value)
  return !!v && (typeof v.boolValue === 'boolean' || v.textValue !== undefined || guidText(v.guidValue) !== null)
}

/** An assignment's value: its own value, else the value of the variable data it carries. */
export function assignmentValueText(assignment: Rec): string {
  if (hasPropValue(assignment.value)) return propValueText(assignment.value)
  const value = rec(rec(assignment.varValue)?.value)
  if (!value) return ''
  const symbol = guidText(rec(value.symbolIdValue)?.guid)
  if (symbol) return symbol
  if (typeof value.boolValue === 'boolean') return String(value.boolValue)
  if (typeof value.textValue === 'string') return value.textValue
  return text(rec(value.textDataValue)?.characters) ?? ''
}

const PROPERTY_TYPES: Record<string, ComponentPropertyDefinition['type']> = {
  VARIANT: 'VARIANT',
  TEXT: 'TEXT',
  BOOL: 'BOOLEAN',
  BOOLEAN: 'BOOLEAN',
  INSTANCE_SWAP: 'INSTANCE_SWAP',
}

export function propertyDefinitionsOf(value: unknown): ComponentPropertyDefinition[] {
  const out: ComponentPropertyDefinition[] = []
  for (const entry of list(value)) {
    const def = rec(entry)
    const id = guidText(def?.id)
    const name = text(def?.name)
    if (!def || !id || name === null) continue
    const type = (typeof def.type === 'string' && Object.hasOwn(PROPERTY_TYPES, def.type) && PROPERTY_TYPES[def.type]) || 'VARIANT'
    const definition: ComponentPropertyDefinition = { id, name, type, defaultValue: propValueText(def.initialValue) }
    const preferred = rec(def.preferredValues)
    if (type === 'VARIANT') definition.variantOptions = list(preferred?.stringValues).filter((v): v is string => typeof v === 'string')
    if (type === 'INSTANCE_SWAP') {
      definition.preferredValues = list(preferred?.instanceSwapValues)
        .map((swap) => text(rec(swap)?.key))
        .filter((key): key is string => key !== null)
    }
    out.push(definition)
  }
  return out
}

const REFERENCE_FIELDS: Record<string, ComponentPropertyReference['field']> = {
  0: 'VISIBLE',
  VISIBLE: 'VISIBLE',
  1: 'TEXT',
  TEXT_DATA: 'TEXT',
  2: 'INSTANCE_SWAP',
  OVERRIDDEN_SYMBOL_ID: 'INSTANCE_SWAP',
}

export function propertyReferencesOf(value: unknown): ComponentPropertyReference[] {
  const out: ComponentPropertyReference[] = []
  for (const entry of list(value)) {
    const ref = rec(entry)
    const propertyId = guidText(ref?.defID)
    const key = String(ref?.componentPropNodeField)
    if (!ref || ref.isDeleted === true || !propertyId || !Object.hasOwn(REFERENCE_FIELDS, key)) continue
    out.push({ propertyId, field: REFERENCE_FIELDS[key]! })
  }
  return out
}

/** Property values by definition id, in a new map. */
export function propertyAssignmentsOf(value: unknown): Dict<string> {
  const out = emptyDict<string>()
  for (const entry of list(value)) {
    const assignment = rec(entry)
    const id = guidText(assignment?.defID)
    if (assignment && id) out[id] = assignmentValueText(assignment)
  }
  return out
}

export function variantSpecsOf(value: unknown): VariantPropSpec[] {
  const out: VariantPropSpec[] = []
  for (const entry of list(value)) {
    const spec = rec(entry)
    const propDefId = guidText(spec?.propDefId)
    if (spec && propDefId) out.push({ propDefId, value: text(spec.value) ?? '' })
  }
  return out
}

/**
 * Variant values by property name, from the specs and the given definitions, else from "a=b, c=d"
 * names, in a new map.
 */
export function variantValuesOf(
  specs: readonly VariantPropSpec[],
  definitions: readonly ComponentPropertyDefinition[],
  name: string,
): Dict<string> {
  const out = emptyDict<string>()
  if (specs.length > 0 && definitions.length > 0) {
    for (const spec of specs) {
      const definition = definitions.find((def) => def.id === spec.propDefId)
      out[definition?.name || spec.propDefId] = spec.value
    }
    return out
  }
  if (!name.includes('=')) return out
  for (const pair of name.split(',')) {
    const equals = pair.indexOf('=')
    if (equals < 0) continue
    out[pair.slice(0, equals).trim()] = pair.slice(equals + 1).trim()
  }
  return out
}
