// Shapes a text node's paragraph and reports the characters that came out as glyph 0 (no glyph in any family of
// the list, fallbacks included).
import type { CanvasKit, TypefaceFontProvider } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { shapeParagraph } from '../text/paragraph'
import { shapedPieces } from '../text/shaped-text'
import { nodeCharacters, type NodeCharacter } from './text-scan'

const utf8Length = (text: string) => new TextEncoder().encode(text).length

export function findMissingGlyphs(ck: CanvasKit, provider: TypefaceFontProvider, node: SceneNode, fallbackFamilies: readonly string[]): NodeCharacter[] {
  const characters = nodeCharacters(node)
  if (characters.length === 0) return []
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
  const paragraph = shapeParagraph(ck, provider, node, shapedPieces(node), { color: black, halfLeading: false, fallbacks: { arabic: [], cjk: fallbackFamilies } })
  try {
    const lines = paragraph.getShapedLines()
    const lastEnd = lines.at(-1)?.textRange.last ?? 0
    const offsets = lastEnd === utf8 && utf8 !== utf16 ? byUtf8 : byUtf16
    const missing = new Set<NodeCharacter>()
    for (const line of lines) {
      for (const run of line.runs) {
        run.glyphs.forEach((glyph, i) => {
          if (glyph !== 0) return
          const entry = offsets.get(run.offsets[i] ?? -1)
          if (entry && entry.character.trim()) missing.add(entry)
        })
      }
    }
    return [...missing]
  } finally {
    paragraph.delete()
  }
}
