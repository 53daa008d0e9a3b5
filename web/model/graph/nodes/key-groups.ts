// Groups of node fields: those the structure owns, those holding string maps, and those that decide
// which derived state an edit invalidates.
import type { SceneNode } from './node-types'

/** Fields owned by the graph's structure operations; never taken from an update or from outside input. */
export const STRUCTURAL_KEYS: ReadonlySet<string> = new Set(['id', 'parentId', 'childIds'])

/** Fields holding maps from string keys to strings; keys may come from files, so the maps have no prototype. */
export const STRING_MAP_FIELDS = [
  'boundVariables',
  'variableModes',
  'componentPropertyAssignments',
  'componentPropertyValues',
] as const satisfies readonly (keyof SceneNode)[]

const STRING_MAP_FIELD_SET: ReadonlySet<string> = new Set(STRING_MAP_FIELDS)

export function isStringMapField(key: string): boolean {
  return STRING_MAP_FIELD_SET.has(key)
}

/** An edit of a text node touching any of these drops its recorded text picture. */
export const TEXT_PICTURE_KEYS: ReadonlySet<string> = new Set([
  'text',
  'fontSize',
  'fontFamily',
  'fontWeight',
  'italic',
  'textAlignHorizontal',
  'textDirection',
  'textAlignVertical',
  'lineHeight',
  'letterSpacing',
  'textDecoration',
  'textCase',
  'styleRuns',
  'fills',
  'width',
  'height',
])

/** An edit of a text node touching any of these drops its recorded glyphs and text-path data. */
export const GLYPH_AFFECTING_KEYS: ReadonlySet<string> = new Set([
  'text',
  'fontSize',
  'fontFamily',
  'fontWeight',
  'italic',
  'textDirection',
  'lineHeight',
  'letterSpacing',
  'textCase',
  'styleRuns',
])

/** A committed edit touching any of these may move nodes or need a new layout pass. */
export const LAYOUT_AFFECTING_KEYS: ReadonlySet<string> = new Set([
  'x',
  'y',
  'width',
  'height',
  'rotation',
  'flipX',
  'flipY',
  'layoutMode',
  'layoutDirection',
  'itemSpacing',
  'counterAxisSpacing',
  'paddingLeft',
  'paddingRight',
  'paddingTop',
  'paddingBottom',
  'primaryAxisAlign',
  'counterAxisAlign',
  'counterAxisAlignContent',
  'layoutWrap',
  'primaryAxisSizing',
  'counterAxisSizing',
  'layoutPositioning',
  'layoutGrow',
  'layoutAlignSelf',
  'strokesIncludedInLayout',
  'horizontalConstraint',
  'verticalConstraint',
  'gridTemplateColumns',
  'gridTemplateRows',
  'gridColumnGap',
  'gridRowGap',
  'gridPosition',
  'minWidth',
  'maxWidth',
  'minHeight',
  'maxHeight',
])

/** A preview edit touching any of these may move nodes. */
export const PREVIEW_POSITION_KEYS: ReadonlySet<string> = new Set([
  'x',
  'y',
  'width',
  'height',
  'rotation',
  'flipX',
  'flipY',
  'parentId',
  'childIds',
  'layoutMode',
  'layoutDirection',
  'layoutWrap',
  'primaryAxisSizing',
  'counterAxisSizing',
  'itemSpacing',
  'counterAxisSpacing',
  'paddingTop',
  'paddingRight',
  'paddingBottom',
  'paddingLeft',
  'layoutGrow',
  'layoutAlignSelf',
  'layoutPositioning',
  'minWidth',
  'maxWidth',
  'minHeight',
  'maxHeight',
  'visible',
  'text',
  'fontSize',
  'lineHeight',
  'letterSpacing',
  'styleRuns',
  'textAutoResize',
])

export function touchesAny(keys: readonly string[], group: ReadonlySet<string>): boolean {
  return keys.some((key) => group.has(key))
}
