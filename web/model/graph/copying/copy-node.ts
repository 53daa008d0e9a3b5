import { recordCloneOrigin } from '../components/clone-lineage'
import {
  cloneEffects,
  cloneFills,
  cloneGeometryPaths,
  cloneLayoutGrids,
  cloneStrokes,
  cloneStyleRuns,
} from './clone-values'
import { cloneNodeRecord, createNodeSource } from '../nodes/create-node'
import { deepCopy } from './deep-copy'
import { copyDict, sharedIfEmpty } from '../nodes/dict'
import { isStringMapField, STRING_MAP_FIELDS, STRUCTURAL_KEYS } from '../nodes/key-groups'
import { cloneInstanceOverrides, initialOverrides, NO_OVERRIDES } from '../components/instance-overrides'
import type { ComponentPropertyDefinition, InstanceOverrides } from '../components/component-types'
import type { DerivedTextGlyph } from '../nodes/text-types'
import type { NodeChanges, SceneNode } from '../nodes/node-types'
import { cloneVectorNetwork } from '../geometry/vector-network'

/** `deep` copies every value; `fig-import` shares lists and records with the source node. */
export type CopyMode = 'deep' | 'fig-import'

type Loose = Record<string, unknown>

/** Lists whose copies in `copyNodeFields` record their lineage; a missing one stays missing. */
const LINEAGE_LISTS: Record<string, (list: never[]) => unknown[]> = {
  fills: cloneFills,
  strokes: cloneStrokes,
  effects: cloneEffects,
  styleRuns: cloneStyleRuns,
  derivedTextGlyphs: (glyphs: DerivedTextGlyph[]) => glyphs.map((glyph) => deepCopy(glyph)),
}

/** Lists with their own clone rule; a missing one stays missing. */
const CLONED_LISTS: Record<string, (list: never[]) => unknown[]> = {
  textDecorationFills: cloneFills,
  fillGeometry: cloneGeometryPaths,
  strokeGeometry: cloneGeometryPaths,
  layoutGrids: cloneLayoutGrids,
  guides: copyEntries,
  dashPattern: (list: number[]) => [...list],
  fontVariations: copyEntries,
  fontFeatures: copyEntries,
}

/** Lists copied entry by entry; a missing one becomes empty. */
const ENTRY_LISTS: Record<string, (list: never[]) => unknown[]> = {
  gridTemplateColumns: copyEntries,
  gridTemplateRows: copyEntries,
  componentPropertyReferences: copyEntries,
  symbolLinks: copyEntries,
  variantPropSpecs: copyEntries,
  pluginData: copyEntries,
  pluginRelaunchData: copyEntries,
  exportSettings: copyEntries,
  componentPropertyDefinitions: (list: ComponentPropertyDefinition[]) =>
    list.map((definition) => {
      const copy = { ...definition }
      if (definition.variantOptions) copy.variantOptions = [...definition.variantOptions]
      if (definition.preferredValues) copy.preferredValues = [...definition.preferredValues]
      return copy
    }),
}

/** Records copied; null or missing gives null. */
const RECORDS: Record<string, (value: never) => unknown> = {
  derivedLayout: (value: object) => ({ ...value }),
  textPathBox: (value: object) => ({ ...value }),
  gridPosition: (value: object) => ({ ...value }),
  arcData: (value: Loose) => ({
    startingAngle: value.startingAngle,
    endingAngle: value.endingAngle,
    innerRadius: value.innerRadius,
  }),
  vectorNetwork: cloneVectorNetwork,
  textPathData: deepCopy,
  textPicture: (value: Uint8Array) => value.slice(),
}

function copyEntries(list: unknown[]): unknown[] {
  return list.map((entry) => (typeof entry === 'object' && entry !== null ? { ...entry } : entry))
}

function copyOverrides(value: unknown, type: unknown): InstanceOverrides {
  const record = value as InstanceOverrides | undefined
  return record !== NO_OVERRIDES && record?.self instanceof Map && record.descendants instanceof Map
    ? cloneInstanceOverrides(record)
    : initialOverrides(String(type))
}

/** Applies a copy rule; a malformed stored value (the factory does not validate) is deep-copied instead. */
function apply<T>(rule: (value: never) => T, value: unknown): T | unknown {
  try {
    return rule(value as never)
  } catch {
    return deepCopy(value)
  }
}

/** A copy of one field's value by that field's rule; lists copied here record no lineage. */
export function copyFieldValue(key: string, value: unknown): unknown {
  const lineage = LINEAGE_LISTS[key]
  if (lineage) {
    if (!Array.isArray(value)) return value === undefined ? undefined : null
    return value.length === 0 ? [] : apply(lineage, value)
  }
  const cloned = CLONED_LISTS[key]
  if (cloned) return Array.isArray(value) ? apply(cloned, value) : value
  const entries = ENTRY_LISTS[key]
  if (entries) return Array.isArray(value) ? apply(entries, value) : []
  const record = RECORDS[key]
  if (record) return value === null || value === undefined ? null : apply(record, value)
  if (isStringMapField(key)) return copyDict(value)
  return value
}

function copyDeepField(key: string, value: unknown): unknown {
  const copy = copyFieldValue(key, value)
  return LINEAGE_LISTS[key] && Array.isArray(value) && value.length > 0 ? recordCloneOrigin(value, copy as unknown[]) : copy
}

/** Keys with a copy rule of their own; every other field is shared, as `copyFieldValue` shares it. */
const RULED_KEYS = [
  ...new Set([...Object.keys(LINEAGE_LISTS), ...Object.keys(CLONED_LISTS), ...Object.keys(ENTRY_LISTS), ...Object.keys(RECORDS), ...STRING_MAP_FIELDS]),
]

/**
 * A copy of the node as a new record under `id`, outside any tree (no parent, no children), its
 * fields copied as `copyNodeFields` copies them. The record is cloned whole first: copying field by
 * field costs far more, and instances of large documents copy many nodes.
 */
export function copyNodeRecord(node: SceneNode, id: string, componentId: string | null, mode: CopyMode = 'deep'): SceneNode {
  const source = node as unknown as Loose
  const copy = cloneNodeRecord(node) as unknown as Loose
  copy.id = id
  copy.parentId = null
  copy.childIds = []
  if (mode === 'deep') {
    for (const key of RULED_KEYS) if (Object.hasOwn(source, key)) copy[key] = copyDeepField(key, source[key])
    for (const key of Object.keys(ENTRY_LISTS)) if (!(key in source)) copy[key] = []
  }
  if (mode === 'deep' && componentId === null && 'source' in source) {
    copy.source = source.source ? deepCopy(source.source) : createNodeSource()
  } else {
    copy.source = createNodeSource()
  }
  if (componentId !== null) copy.componentId = componentId
  for (const key of STRING_MAP_FIELDS) copy[key] = sharedIfEmpty(copyDict(source[key]))
  copy.instanceOverrides = copyOverrides(source.instanceOverrides, copy.type)
  return copy as unknown as SceneNode
}

/**
 * The node's fields without `id`, `parentId` and `childIds`, ready to be the overrides of a new node.
 * A non-null `componentId` replaces the node's own and gives the copy an empty `source`, since a copy
 * made for an instance is a new node rather than the file's.
 */
export function copyNodeFields(node: SceneNode, componentId: string | null, mode: CopyMode = 'deep'): NodeChanges {
  const fields = copyNodeRecord(node, '', componentId, mode) as unknown as Loose
  for (const key of STRUCTURAL_KEYS) delete fields[key]
  return fields as NodeChanges
}
