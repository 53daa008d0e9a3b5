// Style names and weights: the nine weight names shared with the native font service, and the lenient parser for
// style names from files, catalogues and local fonts.

export const DEFAULT_FONT_STYLE = 'Regular'

export const FONT_WEIGHT_NAMES: readonly { weight: number; displayName: string; styleName: string }[] = [
  { weight: 100, displayName: 'Thin', styleName: 'Thin' },
  { weight: 200, displayName: 'Extra Light', styleName: 'ExtraLight' },
  { weight: 300, displayName: 'Light', styleName: 'Light' },
  { weight: 400, displayName: 'Regular', styleName: 'Regular' },
  { weight: 500, displayName: 'Medium', styleName: 'Medium' },
  { weight: 600, displayName: 'Semi Bold', styleName: 'SemiBold' },
  { weight: 700, displayName: 'Bold', styleName: 'Bold' },
  { weight: 800, displayName: 'Extra Bold', styleName: 'ExtraBold' },
  { weight: 900, displayName: 'Black', styleName: 'Black' },
]

const WEIGHT_WORDS: readonly [number, readonly string[]][] = [
  [100, ['thin', 'hairline', 'extrathin', 'ultrathin']],
  [200, ['extralight', 'ultralight']],
  [300, ['light']],
  [400, ['regular', 'normal', 'book', 'roman', 'plain']],
  [500, ['medium']],
  [600, ['semibold', 'demibold']],
  [700, ['bold']],
  [800, ['extrabold', 'ultrabold']],
  [900, ['black', 'heavy']],
]

/** The face key of the font manager: family, a bar, style. */
export function faceKey(family: string, style: string): string {
  return `${family}|${style}`
}

export function styleNameForWeight(weight: number, italic = false): string {
  const rounded = Math.round(weight / 100) * 100
  const base = FONT_WEIGHT_NAMES.find((entry) => entry.weight === rounded)?.styleName ?? DEFAULT_FONT_STYLE
  return italic ? `${base} Italic` : base
}

export interface ParsedFontStyle {
  weight: number
  italic: boolean
}

export function parseFontStyle(style?: string | null): ParsedFontStyle {
  const lower = (style ?? '').toLowerCase()
  const italic = lower.includes('italic') || lower.includes('oblique')
  const compact = lower.replace(/italic|oblique/, '').replace(/[^a-z0-9]/g, '')
  const number = /(?<!\d)[1-9]00(?!\d)/.exec(compact)
  if (number) return { weight: Number(number[0]), italic }
  for (const [weight, words] of WEIGHT_WORDS) {
    if (words.includes(compact)) return { weight, italic }
  }
  return { weight: 400, italic }
}

export function weightForStyle(style?: string | null): number {
  return parseFontStyle(style).weight
}

/** "Inter Variable" → "Inter", "Roboto 12pt" → "Roboto". */
export function stripFamilySuffix(family: string): string {
  return family.replace(/\s+(?:variable|\d+(?:pt|px|em))$/i, '')
}
