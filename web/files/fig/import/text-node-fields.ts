import type { SceneNode } from '../../../model/graph/nodes/node-types'
import type { DerivedTextGlyph } from '../../../model/graph/nodes/text-types'
import { DEFAULT_FONT_FAMILY } from '../../../model/graph/nodes/editor-constants'
import { blobAt } from './geometry'
import { list, num, oneOf, rec, text, type Rec } from './kiwi-values'
import { ownPluginData } from './own-plugin-data'
import { fileToFills, type ColorVariableResolver } from './paints'
import {
  DEFAULT_FONT_SIZE,
  fontFeaturesOf,
  fontFromName,
  fontVariationsOf,
  letterSpacingOf,
  lineHeightOf,
  styleRunsOf,
  textDecorationOf,
} from './text-fields'

function derivedGlyphs(derived: Rec | undefined, blobs: Uint8Array[]): DerivedTextGlyph[] | null {
  const glyphs = derived?.glyphs
  if (!Array.isArray(glyphs)) return null
  const out: DerivedTextGlyph[] = []
  for (const entry of glyphs) {
    const glyph = rec(entry)
    const blob = blobAt(blobs, glyph?.commandsBlob)
    if (!glyph || !blob) continue
    const position = rec(glyph.position)
    out.push({
      commandsBlob: blob,
      x: num(position?.x, 0),
      y: num(position?.y, 0),
      fontSize: num(glyph.fontSize, 0),
      rotation: num(glyph.rotation, 0),
    })
  }
  return out
}

/**
 * Pixels and multiples of the font size are the line advance itself; a laid-out line's own height is the face's
 * natural height (not the advance) and only stands for a percentage, which is of that natural height.
 */
function storedLineHeight(value: unknown, baseline: number | null, fontSize: number): number | null {
  const units = rec(value)?.units
  if (units === 'PIXELS' || units === 'RAW') return lineHeightOf(value, fontSize)
  return baseline ?? lineHeightOf(value, fontSize)
}

/** The text fields of a text node change, written onto the node being built. */
export function writeTextFields(node: SceneNode, change: Rec, blobs: Uint8Array[], resolveColor?: ColorVariableResolver): void {
  const fontSize = num(change.fontSize, DEFAULT_FONT_SIZE)
  const derived = rec(change.derivedTextData)
  const baseline = num(rec(list(derived?.baselines)[0])?.lineHeight, null)
  const layoutSize = rec(derived?.layoutSize)
  const font = fontFromName(change.fontName)
  node.text = text(rec(change.textData)?.characters) ?? ''
  node.fontSize = fontSize
  node.fontFamily = font.fontFamily ?? DEFAULT_FONT_FAMILY
  node.fontWeight = font.fontWeight ?? 400
  node.italic = font.italic ?? false
  node.textAlignHorizontal = oneOf(change.textAlignHorizontal, ['LEFT', 'CENTER', 'RIGHT', 'JUSTIFIED'] as const, 'LEFT')
  node.textAlignVertical = oneOf(change.textAlignVertical, ['TOP', 'CENTER', 'BOTTOM'] as const, 'TOP')
  node.textAutoResize = oneOf(change.textAutoResize, ['NONE', 'WIDTH_AND_HEIGHT', 'HEIGHT', 'TRUNCATE'] as const, 'NONE')
  node.textCase = oneOf(change.textCase, ['ORIGINAL', 'UPPER', 'LOWER', 'TITLE'] as const, 'ORIGINAL')
  node.textDecoration = textDecorationOf(change.textDecoration)
  node.textDecorationStyle = oneOf(change.textDecorationStyle, ['SOLID', 'DOTTED', 'WAVY'] as const, 'SOLID')
  node.textDecorationThickness = num(rec(change.textDecorationThickness)?.value, null)
  node.textUnderlineOffset = num(rec(change.textUnderlineOffset)?.value, null)
  if (change.textDecorationFillPaints !== undefined) node.textDecorationFills = fileToFills(change.textDecorationFillPaints, resolveColor)
  node.textDecorationSkipInk = change.textDecorationSkipInk !== false
  node.leadingTrim = oneOf(change.leadingTrim, ['CAP_HEIGHT'] as const, 'NONE')
  node.lineHeight = storedLineHeight(change.lineHeight, baseline, fontSize)
  node.letterSpacing = letterSpacingOf(change.letterSpacing, fontSize)
  node.maxLines = num(change.maxLines, null)
  if (change.textData !== undefined) node.styleRuns = styleRunsOf(change.textData, fontSize, resolveColor)
  if (change.fontVariations !== undefined) node.fontVariations = fontVariationsOf(change.fontVariations)
  node.fontFeatures = fontFeaturesOf(change)
  node.textTruncation = change.textTruncation === 'ENDING' ? 'ENDING' : 'DISABLED'
  node.textDirection = ownPluginData(change, 'textDirection') === 'RTL' ? 'RTL' : 'AUTO'
  node.derivedTextGlyphs = derivedGlyphs(derived, blobs)
  if (layoutSize) node.derivedLayout = { width: num(layoutSize.x, 0), height: num(layoutSize.y, 0) }
}
