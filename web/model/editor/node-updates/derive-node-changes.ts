import { STRUCTURAL_KEYS } from '../../graph/nodes/key-groups'
import type { NodeChanges, SceneNode } from '../../graph/nodes/node-types'
import { detachOverriddenStyleLinks } from '../../graph/nodes/style-links'
import type { TextSize } from '../services/text-measurer'
import { uniformCornerChanges } from './uniform-corners'
import { vectorSizeChanges } from './vector-size'

/** Text fields whose change needs a new measurement. */
export const TEXT_MEASURE_KEYS: ReadonlySet<string> = new Set([
  'text',
  'fontSize',
  'fontFamily',
  'fontWeight',
  'italic',
  'lineHeight',
  'letterSpacing',
  'styleRuns',
  'fontVariations',
  'fontFeatures',
  'textAutoResize',
  'width',
  'maxLines',
])

/** Text fields whose change may change a text's width. */
export const TEXT_WIDTH_KEYS: ReadonlySet<string> = new Set(
  [...TEXT_MEASURE_KEYS].filter((key) => key !== 'lineHeight' && key !== 'width' && key !== 'maxLines'),
)

export type MeasureText = (node: SceneNode, maxWidth?: number) => TextSize

function ownKeys(changes: NodeChanges): string[] {
  return Object.keys(changes)
}

/** A text that sizes itself gets its new size in the same change, and its recorded layout is dropped. */
export function textSizeChanges(node: SceneNode, changes: NodeChanges, measure: MeasureText): NodeChanges {
  const keys = ownKeys(changes)
  if (node.type !== 'TEXT' || node.textPathData !== null || !keys.some((key) => TEXT_MEASURE_KEYS.has(key))) return {}
  const merged = { ...node, ...changes } as SceneNode
  const mode = merged.textAutoResize
  if (mode !== 'HEIGHT' && mode !== 'WIDTH_AND_HEIGHT') return {}
  const size = measure(merged, mode === 'HEIGHT' ? merged.width : undefined)
  const derived: NodeChanges = { derivedLayout: null, derivedTextGlyphs: null }
  if (mode === 'WIDTH_AND_HEIGHT' && keys.some((key) => TEXT_WIDTH_KEYS.has(key)) && size.width > 0) derived.width = size.width
  if (size.height > 0) derived.height = size.height
  return derived
}

/** A text on a path whose text becomes blank loses the glyphs and outlines placed along the path. */
export function textPathChanges(node: SceneNode, changes: NodeChanges): NodeChanges {
  if (node.type !== 'TEXT' || typeof changes.text !== 'string') return {}
  if (changes.text.trim() === '' && node.textPathBox !== null) return { derivedTextGlyphs: null, strokeGeometry: [] }
  return {}
}

/**
 * The changes an update really writes: the caller's (without structural keys), then what they imply
 * for the corners, a vector's outlines, a text's size and its glyphs on a path, then the style links that
 * the new values break.
 */
export function deriveNodeChanges(node: SceneNode, changes: NodeChanges, measure: MeasureText): NodeChanges {
  const own: NodeChanges = {}
  if (typeof changes === 'object' && changes !== null) {
    for (const key of ownKeys(changes)) {
      const value = (changes as Record<string, unknown>)[key]
      if (!STRUCTURAL_KEYS.has(key) && value !== undefined) Object.defineProperty(own, key, { value, enumerable: true, writable: true, configurable: true })
    }
  }
  const merged = { ...own, ...uniformCornerChanges(node, own), ...vectorSizeChanges(node, own), ...textSizeChanges(node, own, measure), ...textPathChanges(node, own) }
  return detachOverriddenStyleLinks(node, merged)
}
