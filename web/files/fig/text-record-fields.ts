// What text editing changes, as a .fig text record holds it: the characters, the node's font and
// style values, and the style runs as per-character style ids over a table of override styles.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { Fill } from '../../model/graph/nodes/paint-types'
import type { TextRunStyle } from '../../model/graph/nodes/text-types'
import { FONT_WEIGHT_NAMES } from '../../render/fonts/style-names'
import type { NodeChange } from './kiwi-records'

type Paint = (fill: Fill) => Record<string, unknown>

/** Figma's style name: "Semi Bold Italic", with a plain "Italic" for the regular weight. */
function fontName(family: string, weight: number, italic: boolean) {
  const rounded = Math.min(900, Math.max(100, Math.round(weight / 100) * 100))
  const name = FONT_WEIGHT_NAMES.find((entry) => entry.weight === rounded)?.displayName ?? 'Regular'
  return { family, style: italic ? (name === 'Regular' ? 'Italic' : `${name} Italic`) : name, postscript: '' }
}

const pixels = (value: number) => ({ value, units: 'PIXELS' })

/** The record fields of one run style; the node's own values fill what a font name needs. */
function runRecord(node: SceneNode, style: TextRunStyle, paint: Paint): Record<string, unknown> {
  const out: Record<string, unknown> = {}
  if (style.fontFamily !== undefined || style.fontWeight !== undefined || style.italic !== undefined) {
    out.fontName = fontName(style.fontFamily ?? node.fontFamily, style.fontWeight ?? node.fontWeight, style.italic ?? node.italic)
  }
  if (style.fontSize !== undefined) out.fontSize = style.fontSize
  if (style.letterSpacing !== undefined) out.letterSpacing = pixels(style.letterSpacing)
  if (typeof style.lineHeight === 'number') out.lineHeight = pixels(style.lineHeight)
  if (style.textDecoration !== undefined) out.textDecoration = style.textDecoration
  if (style.textCase !== undefined) out.textCase = style.textCase
  if (style.fills !== undefined) out.fillPaints = style.fills.map(paint)
  return out
}

function textData(node: SceneNode, paint: Paint): Record<string, unknown> {
  const data: Record<string, unknown> = { characters: node.text, lines: node.text.split('\n').map(() => ({ lineType: 'PLAIN' })) }
  const runs = node.styleRuns.filter((run) => run.length > 0 && run.start < node.text.length)
  if (runs.length === 0) return data
  const ids = new Array<number>(node.text.length).fill(0)
  const table: Record<string, unknown>[] = []
  const idOf = new Map<string, number>()
  for (const run of runs) {
    const record = runRecord(node, run.style, paint)
    const key = JSON.stringify(record)
    let id = idOf.get(key)
    if (id === undefined) {
      id = table.length + 1
      idOf.set(key, id)
      table.push({ styleID: id, ...record })
    }
    ids.fill(id, run.start, Math.min(node.text.length, run.start + run.length))
  }
  // Trailing default characters are left out, as Figma writes them.
  let end = ids.length
  while (end > 0 && ids[end - 1] === 0) end--
  data.characterStyleIDs = ids.slice(0, end)
  data.styleOverrideTable = table
  return data
}

export const TEXT_RECORD_FIELDS = [
  'text', 'styleRuns', 'fontFamily', 'fontWeight', 'italic', 'fontSize', 'lineHeight', 'letterSpacing', 'textDecoration', 'textCase',
]

export function writeTextRecord(node: SceneNode, out: NodeChange, paint: Paint): void {
  if (node.type !== 'TEXT') return
  out.textData = textData(node, paint)
  out.fontName = fontName(node.fontFamily, node.fontWeight, node.italic)
  out.fontSize = node.fontSize
  out.lineHeight = node.lineHeight === null ? { value: 100, units: 'PERCENT' } : pixels(node.lineHeight)
  out.letterSpacing = pixels(node.letterSpacing)
  out.textDecoration = node.textDecoration
  out.textCase = node.textCase
}
