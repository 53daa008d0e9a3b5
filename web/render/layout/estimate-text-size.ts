// The size of a text node without CanvasKit: the parsed font's advances when its face is loaded, else a per-character
// estimate.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { measureTextWithFont } from '../fonts/parsed-fonts'
import { styleNameForWeight } from '../fonts/style-names'
import { DEFAULT_FONT_FAMILY } from '../../model/graph/nodes/editor-constants'
import type { TextSize } from '../../model/editor/services/text-measurer'

const CHARACTER_WIDTH = 0.6
const LINE_HEIGHT = 1.4

export function estimateTextSize(node: SceneNode, maxWidth?: number): TextSize {
  const size = node.fontSize > 0 ? node.fontSize : 14
  const family = node.fontFamily || DEFAULT_FONT_FAMILY
  const style = styleNameForWeight(node.fontWeight || 400, node.italic)
  const lineHeight = node.lineHeight !== null && node.lineHeight > 0 ? node.lineHeight : undefined
  const text = node.text ?? ''
  const measured = measureTextWithFont(text, size, family, style, maxWidth, lineHeight)
  if (measured) return measured
  const width = Math.ceil(text.length * CHARACTER_WIDTH * size)
  const line = lineHeight ?? Math.ceil(LINE_HEIGHT * size)
  if (maxWidth !== undefined && maxWidth > 0 && width > maxWidth) {
    return { width: maxWidth, height: Math.ceil(Math.ceil(width / maxWidth) * line) }
  }
  return { width, height: line }
}
