// Font data of the font manager parsed with opentype.js: glyph coverage, simple measurement and outlines for work
// without CanvasKit. One parse per face, redone when the face's bytes change; a failed parse is remembered.
import opentype, { type Font, type PathCommand } from 'opentype.js'
import { fontManager, type FontManager } from './font-manager'
import { faceKey } from './style-names'

export type GlyphCoverage = 'unknown' | 'missing' | 'has'

const parsed = new Map<string, { bytes: ArrayBuffer; font: Font | null }>()

export function parsedFont(family: string, style: string, manager: FontManager = fontManager): Font | null {
  const bytes = manager.loadedData(family, style)
  if (!bytes) return null
  const key = faceKey(family, style)
  const cached = parsed.get(key)
  if (cached?.bytes === bytes) return cached.font
  let font: Font | null = null
  try {
    font = opentype.parse(bytes)
  } catch {
    font = null
  }
  parsed.set(key, { bytes, font })
  return font
}

export function hasParsedFont(family: string, style: string, manager?: FontManager): boolean {
  return parsedFont(family, style, manager) !== null
}

export function glyphCoverage(family: string, style: string, character: string, manager?: FontManager): GlyphCoverage {
  const font = parsedFont(family, style, manager)
  if (!font) return 'unknown'
  return font.charToGlyphIndex(character) === 0 ? 'missing' : 'has'
}

export function hasGlyph(family: string, style: string, character: string, manager?: FontManager): boolean {
  return glyphCoverage(family, style, character, manager) === 'has'
}

/** Each line's advance at the size, and the face's line height; nothing while the face is not loaded. */
export function fontLineWidths(lines: readonly string[], fontSize: number, family: string, style: string): { widths: number[]; lineHeight: number } | undefined {
  const font = parsedFont(family, style)
  if (!font) return undefined
  const scale = fontSize / font.unitsPerEm
  const typoGap = (font.tables.os2 as { sTypoLineGap?: number } | undefined)?.sTypoLineGap ?? 0
  const widths = lines.map((line) => {
    let advance = 0
    for (const character of line) advance += font.charToGlyph(character).advanceWidth ?? 0
    return advance * scale
  })
  return { widths, lineHeight: Math.ceil((font.ascender - font.descender + typoGap) * scale) }
}

export interface GlyphOutline {
  commands: PathCommand[]
  x: number
  advance: number
}

export function glyphOutlines(family: string, style: string, text: string, fontSize: number): GlyphOutline[] {
  const font = parsedFont(family, style)
  if (!font) return []
  const scale = fontSize / font.unitsPerEm
  try {
    const outlines: GlyphOutline[] = []
    font.forEachGlyph(text, 0, 0, fontSize, { kerning: true }, (glyph, x) => {
      outlines.push({ commands: glyph.getPath(x, 0, fontSize).commands, x, advance: (glyph.advanceWidth ?? 0) * scale })
    })
    return outlines
  } catch {
    let x = 0
    return [...text].map((character) => {
      const advance = (font.charToGlyph(character).advanceWidth ?? 0) * scale
      const outline = { commands: [], x, advance }
      x += advance
      return outline
    })
  }
}
