// Shapes a text node with CanvasKit and reports the characters that came out as glyph 0 (no glyph in any family
// of the list, fallbacks included).
import type { CanvasKit, TypefaceFontProvider } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/node-types'
import { parseFontStyle } from './style-names'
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

  const fontSize = node.fontSize > 0 ? node.fontSize : 16
  const style = (family: string, faceStyle: string) => {
    const { weight, italic } = parseFontStyle(faceStyle)
    return {
      fontFamilies: [family, ...fallbackFamilies],
      fontSize,
      fontStyle: { weight: { value: weight }, slant: italic ? ck.FontSlant.Italic : ck.FontSlant.Upright },
    }
  }
  const first = characters[0]!
  const builder = ck.ParagraphBuilder.MakeFromFontProvider(new ck.ParagraphStyle({ textStyle: style(first.family, first.style) }), provider)
  try {
    let start = 0
    for (let i = 1; i <= characters.length; i++) {
      const current = characters[start]!
      const next = characters[i]
      if (next && next.family === current.family && next.style === current.style) continue
      builder.pushStyle(new ck.TextStyle(style(current.family, current.style)))
      builder.addText(characters.slice(start, i).map((entry) => entry.character).join(''))
      builder.pop()
      start = i
    }
    const paragraph = builder.build()
    try {
      paragraph.layout(node.textAutoResize === 'WIDTH_AND_HEIGHT' || !(node.width > 0) ? 1e6 : node.width)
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
  } finally {
    builder.delete()
  }
}
