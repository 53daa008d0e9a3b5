import type { Fill } from '../../../model/graph/nodes/paint-types'
import type { FontFeature, FontVariation, StyleRun, TextRunStyle } from '../../../model/graph/nodes/text-types'
import { fileToFills, type ColorVariableResolver } from './paints'
import { list, num, oneOf, rec, text, type Rec } from './kiwi-values'

export const DEFAULT_FONT_SIZE = 14

const WEIGHT_WORDS: [string[], number][] = [
  [['thin', 'hairline', 'extrathin', 'ultrathin'], 100],
  [['extralight', 'ultralight'], 200],
  [['light'], 300],
  [['regular', 'normal', 'book', 'roman', 'plain'], 400],
  [['medium'], 500],
  [['semibold', 'demibold'], 600],
  [['bold'], 700],
  [['extrabold', 'ultrabold'], 800],
  [['black', 'heavy'], 900],
]

/** Weight from a style name such as "Semi Bold Italic" or "700". */
export function weightFromStyle(style: string): number {
  const bare = style.toLowerCase().replace(/italic|oblique/, '').replace(/[^a-z0-9]/g, '')
  const hundred = /^([1-9])00$/.exec(bare)
  if (hundred) return Number(bare)
  for (const [words, weight] of WEIGHT_WORDS) if (words.includes(bare)) return weight
  return 400
}

export function fontFromName(fontName: unknown): { fontFamily?: string; fontWeight?: number; italic?: boolean } {
  const font = rec(fontName)
  if (!font) return {}
  const style = text(font.style) ?? ''
  const family = text(font.family)
  const fontWeight = weightFromStyle(style)
  const italic = style.toLowerCase().includes('italic')
  return family ? { fontFamily: family, fontWeight, italic } : { fontWeight, italic }
}

/** A kiwi `Number` length: pixels, a percentage of the font size or a multiple of it. */
export function lineHeightOf(value: unknown, fontSize: number): number | null {
  const length = rec(value)
  const amount = num(length?.value, null)
  if (amount === null) return null
  switch (length?.units) {
    case 'PIXELS':
      return amount
    // Files keep an automatic line height as 100 % of the font's own; other percentages are of the size.
    case 'PERCENT':
      return amount === 100 ? null : (amount / 100) * fontSize
    case 'RAW':
      return amount * fontSize
    default:
      return null
  }
}

export function letterSpacingOf(value: unknown, fontSize: number): number {
  const length = rec(value)
  const amount = num(length?.value, null)
  if (amount === null) return 0
  return length?.units === 'PERCENT' ? (amount / 100) * fontSize : amount
}

function axisTagText(tag: number): string {
  return String.fromCharCode((tag >>> 24) & 255, (tag >>> 16) & 255, (tag >>> 8) & 255, tag & 255)
}

export function fontVariationsOf(value: unknown): FontVariation[] {
  const out: FontVariation[] = []
  for (const entry of list(value)) {
    const variation = rec(entry)
    const amount = num(variation?.value, null)
    if (amount === null) continue
    const axis = typeof variation?.axisTag === 'number' ? axisTagText(variation.axisTag) : text(variation?.axisName)
    if (axis) out.push({ axis, value: amount })
  }
  return out
}

const FLAG_FEATURES: [string, string][] = [
  ['fontVariantCommonLigatures', 'LIGA'],
  ['fontVariantContextualLigatures', 'CALT'],
  ['fontVariantDiscretionaryLigatures', 'DLIG'],
  ['fontVariantHistoricalLigatures', 'HLIG'],
  ['fontVariantOrdinal', 'ORDN'],
  ['fontVariantSlashedZero', 'ZERO'],
]

const ENUM_FEATURES: [string, Record<string, string[]>][] = [
  ['fontVariantNumericFigure', { LINING: ['LNUM'], OLDSTYLE: ['ONUM'] }],
  ['fontVariantNumericSpacing', { PROPORTIONAL: ['PNUM'], TABULAR: ['TNUM'] }],
  ['fontVariantNumericFraction', { DIAGONAL: ['FRAC'], STACKED: ['AFRC'] }],
  [
    'fontVariantCaps',
    {
      SMALL: ['SMCP'],
      PETITE: ['PCAP'],
      ALL_SMALL: ['SMCP', 'C2SC'],
      ALL_PETITE: ['PCAP', 'C2PC'],
      UNICASE: ['UNIC'],
      TITLING: ['TITL'],
    },
  ],
]

export function fontFeaturesOf(change: Rec): FontFeature[] {
  const out: FontFeature[] = []
  const add = (tag: unknown, enabled: boolean) => {
    if (typeof tag !== 'string' || !tag) return
    const upper = tag.toUpperCase()
    if (!out.some((feature) => feature.tag === upper)) out.push({ tag: upper, enabled })
  }
  for (const [field, tag] of FLAG_FEATURES) if (typeof change[field] === 'boolean') add(tag, change[field])
  for (const [field, tags] of ENUM_FEATURES) {
    const value = text(change[field])
    for (const tag of (value && Object.hasOwn(tags, value) ? tags[value] : undefined) ?? []) add(tag, true)
  }
  for (const tag of list(change.toggledOnOTFeatures)) add(tag, true)
  for (const tag of list(change.toggledOffOTFeatures)) add(tag, false)
  return out
}

export function textDecorationOf(value: unknown) {
  return oneOf(value, ['UNDERLINE', 'STRIKETHROUGH'] as const, 'NONE')
}

function runStyle(entry: Rec, nodeFontSize: number, resolve?: ColorVariableResolver): TextRunStyle {
  const style: TextRunStyle = { ...fontFromName(entry.fontName) }
  const fontSize = num(entry.fontSize, null)
  if (fontSize !== null) style.fontSize = fontSize
  const variations = fontVariationsOf(entry.fontVariations)
  if (variations.length) style.fontVariations = variations
  const features = fontFeaturesOf(entry)
  if (features.length) style.fontFeatures = features
  if (rec(entry.letterSpacing)) style.letterSpacing = letterSpacingOf(entry.letterSpacing, fontSize ?? nodeFontSize)
  const lineHeight = lineHeightOf(entry.lineHeight, fontSize ?? nodeFontSize)
  if (lineHeight !== null) style.lineHeight = lineHeight
  if (entry.textDecoration !== undefined) style.textDecoration = textDecorationOf(entry.textDecoration)
  if (text(entry.textDecorationStyle)) style.textDecorationStyle = entry.textDecorationStyle as TextRunStyle['textDecorationStyle']
  const thickness = num(rec(entry.textDecorationThickness)?.value, null)
  if (thickness !== null) style.textDecorationThickness = thickness
  const offset = num(rec(entry.textUnderlineOffset)?.value, null)
  if (offset !== null) style.textUnderlineOffset = offset
  if (typeof entry.textDecorationSkipInk === 'boolean') style.textDecorationSkipInk = entry.textDecorationSkipInk
  const decorationFills: Fill[] = fileToFills(entry.textDecorationFillPaints, resolve)
  if (decorationFills.length) style.textDecorationFills = decorationFills
  const fills = fileToFills(entry.fillPaints, resolve)
  if (fills.length) style.fills = fills
  return style
}

/** Runs of equal, non-zero style ids that name a style; characters past the id list have none. */
export function styleRunsOf(textData: unknown, nodeFontSize: number, resolve?: ColorVariableResolver): StyleRun[] {
  const data = rec(textData)
  const ids = list(data?.characterStyleIDs)
  const table = list(data?.styleOverrideTable)
  if (ids.length === 0 || table.length === 0) return []
  const styles = new Map<number, TextRunStyle>()
  for (const value of table) {
    const entry = rec(value)
    const id = num(entry?.styleID, null)
    if (!entry || id === null) continue
    const style = runStyle(entry, nodeFontSize, resolve)
    if (Object.keys(style).length > 0) styles.set(id, style)
  }
  const runs: StyleRun[] = []
  for (let start = 0; start < ids.length; ) {
    const id = ids[start]
    let end = start + 1
    while (end < ids.length && ids[end] === id) end++
    const style = typeof id === 'number' && id !== 0 ? styles.get(id) : undefined
    if (style) runs.push({ start, length: end - start, style })
    start = end
  }
  return runs
}
