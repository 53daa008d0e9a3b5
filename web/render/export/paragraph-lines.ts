// The lines of a text node as the canvas draws them: the renderer's own shaped paragraph, broken at the node's
// width, with each line's baseline placed in the node box as the canvas places the paragraph.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { verticalOffset } from '../renderer/node-text'
import { buildParagraph, type TextRenderer } from '../text/paragraph'

/** One drawn line: UTF-16 offsets into the shaped text (`shapedPieces` joined) and its baseline in the node box. */
export interface TextLine {
  start: number
  end: number
  baseline: number
}

export type TextLineLayout = (node: SceneNode) => readonly TextLine[] | null

/** The renderer's line layout; null for a node it cannot shape (no fonts yet), which then keeps one line. */
export function paragraphLines(renderer: TextRenderer): TextLineLayout {
  return (node) => {
    if (!renderer.fontsLoaded || !renderer.canvasKit || !renderer.fontProvider || !node.text) return null
    const paragraph = buildParagraph(renderer, node, undefined, { halfLeading: true })
    try {
      const top = verticalOffset(node, paragraph.getHeight())
      return paragraph.getLineMetrics().map((line) => ({ start: line.startIndex, end: line.endExcludingWhitespaces, baseline: top + line.baseline }))
    } finally {
      paragraph.delete()
    }
  }
}
