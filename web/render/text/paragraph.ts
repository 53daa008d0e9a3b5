// Shapes a text node into a laid-out CanvasKit paragraph.
import type { CanvasKit, FontCollection, Paragraph, TypefaceFontProvider } from 'canvaskit-wasm'
import type { Color } from '../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { BLACK } from '../../model/graph/nodes/editor-constants'
import { fontManager, type FontManager } from '../fonts/font-manager'
import { providerRegistrationCount } from '../fonts/font-registry'
import type { FontReadinessRenderer } from '../fonts/font-readiness'
import type { FallbackFamilies } from './font-families'
import { paragraphStyleFor, textStyleFor, type TextStyleOptions } from './paragraph-style'
import { shapedPieces, type ShapedPiece } from './shaped-text'

/** What shaping asks of a renderer: CanvasKit, the font provider its faces are registered with, and its manager. */
export interface TextRenderer extends FontReadinessRenderer {
  fontManager?: FontManager
}

export interface ParagraphOptions {
  halfLeading?: boolean
  /** The fallback families to append; by default the font manager's current lists. */
  fallbacks?: FallbackFamilies
}

/** Width meaning "no limit": a line is never this long. */
export const UNBOUNDED_WIDTH = 1_000_000

export function paragraphLayoutWidth(node: Pick<SceneNode, 'textAutoResize' | 'width'>, width?: number): number {
  if (width !== undefined) return width
  if (node.textAutoResize === 'WIDTH_AND_HEIGHT') return UNBOUNDED_WIDTH
  return node.width || UNBOUNDED_WIDTH
}

export function fallbacksOf(manager: FontManager = fontManager): FallbackFamilies {
  return { arabic: manager.getArabicFallbackFamilies(), cjk: manager.getCJKFallbackFamilies() }
}

const collections = new WeakMap<TypefaceFontProvider, { registrations: number; collection: FontCollection }>()

/**
 * The provider's fonts as the shaper finds them, kept across paragraphs: a collection of its own for
 * every paragraph threw away the typeface lookups and shaped runs of the last. A collection caches
 * what it looked up, so a new one is made whenever a font was registered since.
 */
function fontCollectionOf(ck: CanvasKit, provider: TypefaceFontProvider): FontCollection {
  const registrations = providerRegistrationCount()
  const kept = collections.get(provider)
  if (kept?.registrations === registrations) return kept.collection
  // Paragraphs built with the old collection keep it alive as long as they need it.
  kept?.collection.delete()
  const collection = ck.FontCollection.Make()
  collection.setDefaultFontManager(provider)
  collection.enableFontFallback()
  collections.set(provider, { registrations, collection })
  return collection
}

/** Builds and lays out the paragraph of `pieces`; the caller deletes it. */
export function shapeParagraph(ck: CanvasKit, provider: TypefaceFontProvider, node: SceneNode, pieces: readonly ShapedPiece[], options: TextStyleOptions): Paragraph {
  const builder = ck.ParagraphBuilder.MakeFromFontCollection(paragraphStyleFor(ck, node, options), fontCollectionOf(ck, provider))
  try {
    for (const piece of pieces) {
      if (!piece.style) {
        builder.addText(piece.text)
        continue
      }
      builder.pushStyle(new ck.TextStyle(textStyleFor(ck, node, piece.style, options)))
      builder.addText(piece.text)
      builder.pop()
    }
    const paragraph = builder.build()
    if (node.textAutoResize === 'WIDTH_AND_HEIGHT') {
      paragraph.layout(UNBOUNDED_WIDTH)
      paragraph.layout(Math.max(node.width || 1, Math.ceil(paragraph.getLongestLine())))
    } else {
      paragraph.layout(paragraphLayoutWidth(node))
    }
    return paragraph
  } finally {
    builder.delete()
  }
}

/** A laid-out paragraph of the node in `color` (black by default); the caller deletes it. */
export function buildParagraph(renderer: TextRenderer, node: SceneNode, color: Color = BLACK, { halfLeading = false, fallbacks }: ParagraphOptions = {}): Paragraph {
  const ck = renderer.canvasKit
  const provider = renderer.fontProvider
  if (!ck || !provider) throw new Error('Font provider not initialized')
  return shapeParagraph(ck, provider, node, shapedPieces(node), { color, halfLeading, fallbacks: fallbacks ?? fallbacksOf(renderer.fontManager) })
}
