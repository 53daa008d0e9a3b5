// The size of a text node without CanvasKit: the parsed font's advances when its face is loaded, else a per-character
// estimate.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { fontLineWidths } from '../fonts/parsed-fonts'
import { styleNameForWeight } from '../fonts/style-names'
import { DEFAULT_FONT_FAMILY } from '../../model/graph/nodes/editor-constants'
import type { TextSize } from '../../model/editor/services/text-measurer'

const CHARACTER_WIDTH = 0.6
const LINE_HEIGHT = 1.4

/** Lines of these widths, each wrapped at the width limit into as many lines as it fills. */
function linesBox(widths: readonly number[], lineHeight: number, maxWidth?: number): TextSize {
  const limited = maxWidth !== undefined && maxWidth > 0
  const rows = widths.reduce((count, width) => count + (limited && width > maxWidth ? Math.ceil(width / maxWidth) : 1), 0)
  const widest = Math.max(0, ...widths)
  return { width: limited && widest > maxWidth ? maxWidth : Math.ceil(widest), height: Math.ceil(rows * lineHeight) }
}

/** Each line of the text is measured apart: a line break starts a line, however wide the one before. */
export function estimateTextSize(node: SceneNode, maxWidth?: number): TextSize {
  const size = node.fontSize > 0 ? node.fontSize : 14
  const family = node.fontFamily || DEFAULT_FONT_FAMILY
  const style = styleNameForWeight(node.fontWeight || 400, node.italic)
  const lineHeight = node.lineHeight !== null && node.lineHeight > 0 ? node.lineHeight : undefined
  const lines = (node.text ?? '').split('\n')
  const measured = fontLineWidths(lines, size, family, style)
  if (measured) return linesBox(measured.widths, lineHeight ?? measured.lineHeight, maxWidth)
  return linesBox(lines.map((line) => Math.ceil([...line].length * CHARACTER_WIDTH * size)), lineHeight ?? Math.ceil(LINE_HEIGHT * size), maxWidth)
}
