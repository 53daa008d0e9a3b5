// Where the lines of a text node begin, by the canvas-measured line breaker: what glyph outlines of whole text
// nodes and derived text records use to place their lines.
import type { SceneNode } from '../../../model/graph/nodes/node-types'
import { DEFAULT_FONT_FAMILY } from '../../../model/graph/nodes/editor-constants'
import { nodeFontSize } from '../paragraph-style'
import { layoutTextLines, type TextPosition } from './layout-lines'
import { prepareTextForLayout, type PreparedText } from './prepare-text'

function offsetOf(prepared: PreparedText, position: TextPosition): number {
  let offset = 0
  for (let i = 0; i < position.segmentIndex && i < prepared.segments.length; i++) offset += prepared.segments[i]!.length
  const graphemes = prepared.graphemes[position.segmentIndex] ?? []
  for (let k = 0; k < position.graphemeIndex; k++) offset += graphemes[k]!.length
  return offset
}

/** UTF-16 offsets into the node's text (line feeds kept) at which its lines start, at the node's width. */
export function textLineStarts(node: Pick<SceneNode, 'text' | 'fontSize' | 'fontFamily' | 'width' | 'letterSpacing'>): number[] {
  const size = nodeFontSize(node)
  const family = node.fontFamily || DEFAULT_FONT_FAMILY
  // Carriage returns become line feeds one for one, so offsets into the prepared text are offsets into the node's.
  const text = (node.text ?? '').replace(/\r\n/g, ' \n')
  const prepared = prepareTextForLayout(text, `${size}px ${family}`, { whiteSpace: 'pre-wrap', letterSpacing: node.letterSpacing || 0 })
  const layout = layoutTextLines(prepared, node.width > 0 ? node.width : Number.POSITIVE_INFINITY, Math.ceil(1.2 * size))
  return layout.lines.map((line) => offsetOf(prepared, line.start))
}
