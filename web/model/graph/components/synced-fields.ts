import { copyFieldValue } from '../copying/copy-node'
import { setOwn } from '../copying/deep-copy'
import type { NodeChanges, SceneNode } from '../nodes/node-types'

/** The fields an instance and its descendants take from their source, in this order. */
export const instanceSyncedFields = [
  'width',
  'height',
  'minWidth',
  'maxWidth',
  'minHeight',
  'maxHeight',
  'fills',
  'strokes',
  'effects',
  'opacity',
  'cornerRadius',
  'topLeftRadius',
  'topRightRadius',
  'bottomRightRadius',
  'bottomLeftRadius',
  'independentCorners',
  'layoutMode',
  'layoutDirection',
  'layoutWrap',
  'primaryAxisAlign',
  'counterAxisAlign',
  'primaryAxisSizing',
  'counterAxisSizing',
  'itemSpacing',
  'counterAxisSpacing',
  'paddingTop',
  'paddingRight',
  'paddingBottom',
  'paddingLeft',
  'gridTemplateColumns',
  'gridTemplateRows',
  'gridColumnGap',
  'gridRowGap',
  'gridPosition',
  'clipsContent',
  'independentStrokeWeights',
  'borderTopWeight',
  'borderRightWeight',
  'borderBottomWeight',
  'borderLeftWeight',
  'boundVariables',
  'variableModes',
] as const satisfies readonly (keyof SceneNode)[]

/** The further fields that descendants of an instance (not the instance itself) take from their source. */
export const instanceChildOnlyFields = [
  'name',
  'text',
  'fontSize',
  'fontWeight',
  'fontFamily',
  'textDirection',
] as const satisfies readonly (keyof SceneNode)[]

export type InstanceSyncedField = (typeof instanceSyncedFields)[number] | (typeof instanceChildOnlyFields)[number]

/** All fields a descendant of an instance takes from its source. */
export const descendantSyncedFields: readonly InstanceSyncedField[] = [...instanceSyncedFields, ...instanceChildOnlyFields]

const DESCENDANT_FIELD_SET: ReadonlySet<string> = new Set(descendantSyncedFields)

export function isDescendantSyncedField(field: string): field is InstanceSyncedField {
  return DESCENDANT_FIELD_SET.has(field)
}

/** A new partial node with copies of the node's synchronised fields. */
export function syncedFieldSnapshot(node: SceneNode): NodeChanges {
  const snapshot: Record<string, unknown> = {}
  for (const field of instanceSyncedFields) snapshot[field] = copyFieldValue(field, node[field])
  return snapshot as NodeChanges
}

/**
 * Sets the target's field to a copy of the source's, on the stored node: no graph event and no
 * edited-field record, since this keeps a copy in step rather than editing it.
 */
export function copySyncedField(target: SceneNode, source: SceneNode, field: InstanceSyncedField): void {
  setOwn(target as unknown as Record<string, unknown>, field, copyFieldValue(field, source[field]))
}
