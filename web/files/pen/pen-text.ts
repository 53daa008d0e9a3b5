// Text fields of `text` and `icon_font` nodes.
import { DEFAULT_FONT_FAMILY } from '../../model/graph/nodes/editor-constants'
import type { Dict } from '../../model/graph/nodes/basic-types'
import type { NodeChanges } from '../../model/graph/nodes/node-types'
import type { PenVariables } from './pen-variables'
import { text, type PenRecord } from './pen-values'

export const TEXT_TYPES: ReadonlySet<unknown> = new Set(['text', 'icon_font'])

const ICON_FAMILY = 'Material Symbols Sharp'
const DEFAULT_SIZE = 14
/** Width of an average character in font sizes, for text that has no width of its own. */
export const CHARACTER_WIDTH = 0.65

const WEIGHTS: ReadonlyMap<unknown, number> = new Map([
  ['thin', 100],
  ['extralight', 200],
  ['light', 300],
  ['medium', 500],
  ['semibold', 600],
  ['bold', 700],
  ['extrabold', 800],
  ['black', 900],
])
const ALIGN_X = new Map([['center', 'CENTER'], ['right', 'RIGHT'], ['end', 'RIGHT'], ['justified', 'JUSTIFIED']] as const)
const ALIGN_Y = new Map([['center', 'CENTER'], ['bottom', 'BOTTOM'], ['end', 'BOTTOM']] as const)

function weightOf(value: unknown, variables: PenVariables): number {
  if (typeof value === 'string' && WEIGHTS.has(value.toLowerCase())) return WEIGHTS.get(value.toLowerCase()) as number
  return variables.number(value) ?? 400
}

export const characterCount = (characters: string) => [...characters].length

export function readText(
  record: PenRecord,
  variables: PenVariables,
  bindings: Dict<string>,
  place: { parentHasLayout: boolean; widthGiven: boolean },
): NodeChanges {
  const icon = record.type === 'icon_font'
  const characters = (icon ? text(record.iconFontName) : text(record.content)) ?? ''
  const family = icon ? { value: text(record.iconFontFamily) ?? ICON_FAMILY } : variables.string(record.fontFamily)
  if (family?.variableId) bindings.fontFamily = family.variableId
  const fontSize = variables.number(record.fontSize) ?? DEFAULT_SIZE
  const lineHeightValue = variables.number(record.lineHeight)
  // Small values are multiples of the font size, larger ones pixels.
  const lineHeight = lineHeightValue === undefined ? null : lineHeightValue < 5 ? lineHeightValue * fontSize : lineHeightValue
  const fields: NodeChanges = {
    text: characters,
    fontFamily: family?.value || DEFAULT_FONT_FAMILY,
    fontSize,
    fontWeight: weightOf(icon ? record.weight : record.fontWeight, variables),
    textAlignHorizontal: ALIGN_X.get(record.textAlign as never) ?? 'LEFT',
    textAlignVertical: ALIGN_Y.get(record.textAlignVertical as never) ?? 'TOP',
    lineHeight,
    letterSpacing: variables.number(record.letterSpacing) ?? 0,
    textAutoResize: record.textGrowth === 'fixed-width' ? 'HEIGHT' : 'WIDTH_AND_HEIGHT',
  }
  if (!place.parentHasLayout && !place.widthGiven && record.textGrowth === undefined) {
    fields.textAutoResize = 'NONE'
    fields.width = characterCount(characters) * fontSize * CHARACTER_WIDTH
    fields.height = lineHeight ?? fontSize * 1.2
  }
  return fields
}
