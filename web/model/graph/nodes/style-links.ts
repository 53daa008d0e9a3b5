import type { NodeChanges, SceneNode } from './node-types'

/** The fields a text style defines. */
export const TEXT_STYLE_FIELDS: readonly string[] = [
  'fontFamily',
  'fontWeight',
  'italic',
  'fontSize',
  'lineHeight',
  'letterSpacing',
  'textDecoration',
  'textCase',
  'fontFeatures',
]

const LIST_LINKS = [
  ['fills', 'fillStyleId'],
  ['strokes', 'strokeStyleId'],
  ['effects', 'effectStyleId'],
  ['layoutGrids', 'gridStyleId'],
] as const

function sets(changes: NodeChanges, key: string): boolean {
  return Object.prototype.hasOwnProperty.call(changes, key)
}

/**
 * A copy of `changes` that also clears each style link whose styled fields the edit writes without
 * naming the link: editing a styled value directly breaks the link, applying a style keeps it.
 */
export function detachOverriddenStyleLinks(node: SceneNode, changes: NodeChanges): NodeChanges {
  const result: NodeChanges = { ...changes }
  for (const [field, link] of LIST_LINKS) {
    if (sets(changes, field) && !sets(changes, link) && node[link] != null) result[link] = null
  }
  if (TEXT_STYLE_FIELDS.some((field) => sets(changes, field)) && !sets(changes, 'textStyleId') && node.textStyleId != null) {
    result.textStyleId = null
  }
  return result
}
