import { GLYPH_AFFECTING_KEYS, TEXT_PICTURE_KEYS, touchesAny } from './key-groups'
import type { NodeChanges, SceneNode } from './node-types'

/**
 * Adds to `changes` the clearing of a text node's recorded picture and glyphs that the edit makes
 * stale; values the edit supplies itself are kept.
 */
export function dropStaleTextCaches(node: SceneNode, changes: NodeChanges): void {
  const keys = Object.keys(changes)
  if (node.textPicture != null && !('textPicture' in changes) && touchesAny(keys, TEXT_PICTURE_KEYS)) {
    changes.textPicture = null
  }
  if (node.derivedTextGlyphs != null && !('derivedTextGlyphs' in changes) && touchesAny(keys, GLYPH_AFFECTING_KEYS)) {
    changes.derivedTextGlyphs = null
    if (!('textPathData' in changes)) changes.textPathData = null
  }
}
