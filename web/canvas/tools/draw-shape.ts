// Drawing a new node with a shape tool: the press creates it at zero size inside a held batch (in the frame
// drawn on), moves size it, and whatever ends the drag closes the batch: a release commits, anything else
// rolls back.
import type { EditorStore } from '../../model/editor/store/editor-store'
import { openHeldBatch, type HeldBatch } from '../../model/editor/undo/held-batch'
import { canvasToParent } from '../../model/editor/clipboard/center-nodes'
import { drawParentId } from './draw-parent'
import { isShapeTool, type ShapeTool } from './tool-keys'

export interface DrawDrag {
  type: 'draw'
  /** The press point in the parent's frame. */
  startX: number
  startY: number
  parentId: string
  nodeId: string
  /** The open "Create shape" or "Create text" step; no end of the drag leaves it open. */
  batch: HeldBatch
}

const CLICK_SIZE = 2
const CLICK_SHAPE_SIZE = 100
const CLICK_TEXT = { width: 200, height: 24 }

function begin(tool: ShapeTool, label: string, x: number, y: number, editor: EditorStore, setDrag: (drag: DrawDrag) => void): void {
  const parentId = drawParentId(editor, tool, x, y)
  const start = canvasToParent(editor.graph, parentId, { x, y })
  const batch = openHeldBatch(editor.undo, label, false)
  let nodeId: string
  try {
    nodeId = editor.shapes.createShape(tool, start.x, start.y, 0, 0, parentId)
    if (tool === 'TEXT') editor.graph.updateNode(nodeId, { text: '' })
  } catch (error) {
    batch.close(false)
    throw error
  }
  editor.select([nodeId])
  setDrag({ type: 'draw', startX: start.x, startY: start.y, parentId, nodeId, batch })
}

export function beginDrawShape(x: number, y: number, editor: EditorStore, setDrag: (drag: DrawDrag) => void): void {
  const tool = editor.state.activeTool
  if (isShapeTool(tool) && tool !== 'TEXT') begin(tool, 'Create shape', x, y, editor, setDrag)
}

export function beginDrawText(x: number, y: number, editor: EditorStore, setDrag: (drag: DrawDrag) => void): void {
  begin('TEXT', 'Create text', x, y, editor, setDrag)
}

/** With `square` (Shift) both sides take the longer one; dragging up or left moves the origin. */
export function updateDrawShape(drag: DrawDrag, x: number, y: number, square: boolean, editor: EditorStore): void {
  if (!editor.graph.getNode(drag.nodeId)) return
  const at = canvasToParent(editor.graph, drag.parentId, { x, y })
  let dx = at.x - drag.startX
  let dy = at.y - drag.startY
  if (square) {
    const side = Math.max(Math.abs(dx), Math.abs(dy))
    dx = Math.sign(dx) * side
    dy = Math.sign(dy) * side
  }
  editor.updateNode(drag.nodeId, {
    x: dx < 0 ? drag.startX + dx : drag.startX,
    y: dy < 0 ? drag.startY + dy : drag.startY,
    width: Math.abs(dx),
    height: Math.abs(dy),
  })
}

/** The drag ended without a release (pointer cancel, pane switch, unmount): the new node goes again. */
export function abandonDrawShape(drag: DrawDrag): void {
  drag.batch.close(false)
}

/** The release: a click without drag gets a default size, a section takes in what it covers, one step is recorded. */
export function finishDrawShape(drag: DrawDrag, editor: EditorStore): void {
  const node = editor.graph.getNode(drag.nodeId)
  if (!node) return abandonDrawShape(drag)
  try {
    const clicked = node.width < CLICK_SIZE && node.height < CLICK_SIZE
    if (node.type === 'TEXT') {
      const sizing = clicked ? 'WIDTH_AND_HEIGHT' : 'NONE'
      const before = node.textAutoResize
      editor.graph.updateNode(node.id, clicked ? { ...CLICK_TEXT, textAutoResize: sizing } : { textAutoResize: sizing })
      // The resize step records the box alone: without this a redone text came back fixed-size and clipped.
      editor.undo.push({
        label: 'Create text',
        forward: () => editor.graph.updateNode(node.id, { textAutoResize: sizing }),
        inverse: () => editor.graph.updateNode(node.id, { textAutoResize: before }),
      })
    } else if (clicked) {
      editor.graph.updateNode(node.id, { width: CLICK_SHAPE_SIZE, height: CLICK_SHAPE_SIZE })
    }
    editor.runLayoutForNode(node.id)
    if (node.type === 'SECTION') editor.shapes.adoptNodesIntoSection(node.id)
    editor.commits.commitResize(node.id, { x: drag.startX, y: drag.startY, width: 0, height: 0 })
  } catch (error) {
    drag.batch.close(false)
    throw error
  }
  drag.batch.close(true)
  editor.setActiveTool('SELECT')
  if (node.type === 'TEXT') editor.textEditing.startTextEditing(node.id)
}
