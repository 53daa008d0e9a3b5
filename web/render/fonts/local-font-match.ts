// Picks a face from the browser's local font list for a family and a style name.
import { DEFAULT_FONT_STYLE, parseFontStyle, stripFamilySuffix } from './style-names'

export interface LocalFontRecord {
  family: string
  fullName: string
  style: string
  postscriptName: string
}

export function findMatchingLocalFont<T extends LocalFontRecord>(fonts: readonly T[], family: string, style?: string): T | undefined {
  const names = [family, stripFamilySuffix(family)].filter((name, index, all) => all.indexOf(name) === index)
  for (const name of names) {
    const faces = fonts.filter((font) => font.family === name)
    if (faces.length === 0) continue
    if (style) {
      const exact = faces.find((font) => font.style === style)
      if (exact) return exact
      const wanted = parseFontStyle(style)
      const similar = faces.find((font) => {
        const parsed = parseFontStyle(font.style)
        return parsed.weight === wanted.weight && parsed.italic === wanted.italic
      })
      if (similar) return similar
      continue
    }
    const upright = parseFontStyle(DEFAULT_FONT_STYLE).italic
    return faces.find((font) => parseFontStyle(font.style).italic === upright) ?? faces[0]
  }
  return undefined
}
