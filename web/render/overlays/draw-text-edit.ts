// The edited text's marks under its transform: its box, the selected ranges and, with nothing selected, the caret
// (on a path, standing up from the glyph it is at).
import type { Canvas } from 'canvaskit-wasm'
import type { Rect } from '../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { CARET_COLOR, SELECTION_COLOR, TEXT_SELECTION_COLOR } from '../renderer/overlay-style'
import { inNodeFrame, type ScreenView } from './overlay-geometry'
import { fillWith, strokeWith } from './overlay-paint'

/** What the text editor shows, in the node's local units. */
export interface TextEditView {
  selectionRects?: readonly Rect[]
  caret?: { x: number; top: number; bottom: number } | null
  caretVisible?: boolean
  /** The character the caret stands before, for text on a path. */
  caretIndex?: number
}

const PATH_CARET_LENGTH = 0.72
const PATH_CARET_WIDTH = 1.5

export function drawTextEditOverlay(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: ScreenView, node: SceneNode, editor: TextEditView | null): void {
  inNodeFrame(canvas, view, graph, node, (scale) => {
    canvas.drawRect(r.ck.XYWHRect(0, 0, node.width * scale, node.height * scale), strokeWith(r, SELECTION_COLOR))
    const rects = editor?.selectionRects ?? []
    for (const rect of rects) canvas.drawRect(r.ck.XYWHRect(rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale), fillWith(r, TEXT_SELECTION_COLOR, TEXT_SELECTION_COLOR.a))
    if (rects.length > 0 || !editor?.caretVisible) return
    const glyphs = node.textPathData ? node.derivedTextGlyphs ?? [] : []
    if (glyphs.length > 0) {
      // On a path the caret stands up from the glyph's baseline point, turned with the glyph.
      const index = Math.min(glyphs.length - 1, Math.max(0, Math.floor(editor.caretIndex ?? 0)))
      const glyph = glyphs[index]!
      const length = PATH_CARET_LENGTH * glyph.fontSize
      const [x, y] = [glyph.x, glyph.y]
      canvas.drawLine(x * scale, y * scale, (x - Math.sin(glyph.rotation) * length) * scale, (y - Math.cos(glyph.rotation) * length) * scale, strokeWith(r, CARET_COLOR, 1, PATH_CARET_WIDTH))
      return
    }
    const caret = editor.caret
    if (caret) canvas.drawLine(caret.x * scale, caret.top * scale, caret.x * scale, caret.bottom * scale, strokeWith(r, CARET_COLOR))
  })
}
