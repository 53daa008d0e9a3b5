// Shapes a text node's paragraph and reports the characters that came out as glyph 0 (no glyph in any family of
// the list, fallbacks included).
import type { CanvasKit, TypefaceFontProvider } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { shapeParagraph } from '../text/paragraph'
import { shapedPieces } from '../text/shaped-text'
import { nodeCharacters, type NodeCharacter } from './text-scan'

/** The fonts a provider shapes with: the fallback families, and a number that changes with every registration. */
export interface ShapingFonts {
  fallbacks: readonly string[]
  generation: number
}

interface Coverage {
  fallbacks: string
  generation: number
  /** Characters seen with a glyph, by face and language. */
  covered: Set<string>
}

const coverageByProvider = new WeakMap<TypefaceFontProvider, Coverage>()

const utf8Length = (text: string) => new TextEncoder().encode(text).length
const keyOf = (entry: NodeCharacter) => `${entry.family}\u0000${entry.style}\u0000${entry.language ?? ''}\u0000${entry.character}`

// Shaping every text node to look for missing glyphs doubled the cost of drawing text; a character that
// came out with a glyph does so again until the provider's fonts or the fallbacks change.
function coverageOf(provider: TypefaceFontProvider, fonts: ShapingFonts): Set<string> {
  const fallbacks = fonts.fallbacks.join('\u0000')
  let coverage = coverageByProvider.get(provider)
  if (!coverage || coverage.generation !== fonts.generation || coverage.fallbacks !== fallbacks) {
    coverage = { fallbacks, generation: fonts.generation, covered: new Set() }
    coverageByProvider.set(provider, coverage)
  }
  return coverage.covered
}

export function findMissingGlyphs(ck: CanvasKit, provider: TypefaceFontProvider, node: SceneNode, fonts: ShapingFonts): NodeCharacter[] {
  const characters = nodeCharacters(node)
  if (characters.length === 0) return []
  const covered = coverageOf(provider, fonts)
  if (characters.every((entry) => covered.has(keyOf(entry)))) return []
  // UTF-16 offset and UTF-8 offset of every shaped character, to map shaper offsets back.
  const byUtf16 = new Map<number, NodeCharacter>()
  const byUtf8 = new Map<number, NodeCharacter>()
  let utf16 = 0
  let utf8 = 0
  for (const entry of characters) {
    byUtf16.set(utf16, entry)
    byUtf8.set(utf8, entry)
    utf16 += entry.character.length
    utf8 += utf8Length(entry.character)
  }

  const black = { r: 0, g: 0, b: 0, a: 1 }
  const paragraph = shapeParagraph(ck, provider, node, shapedPieces(node), { color: black, halfLeading: false, fallbacks: { arabic: [], cjk: [...fonts.fallbacks] } })
  try {
    const lines = paragraph.getShapedLines()
    const lastEnd = lines.at(-1)?.textRange.last ?? 0
    const offsets = lastEnd === utf8 && utf8 !== utf16 ? byUtf8 : byUtf16
    const missing = new Set<NodeCharacter>()
    const found = new Set<NodeCharacter>()
    for (const line of lines) {
      for (const run of line.runs) {
        run.glyphs.forEach((glyph, i) => {
          const entry = offsets.get(run.offsets[i] ?? -1)
          if (!entry) return
          if (glyph !== 0) found.add(entry)
          else if (entry.character.trim()) missing.add(entry)
        })
      }
    }
    for (const entry of found) if (!missing.has(entry)) covered.add(keyOf(entry))
    return [...missing]
  } finally {
    paragraph.delete()
  }
}
