// Clicks while a text is edited (caret, word, all, or leaving the text) and double-clicks on the canvas.
import type { EditorStore } from '../../model/editor/store/editor-store'
import { CONTAINER_TYPES } from '../../model/graph/nodes/create-node'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { hitTestDeep } from '../../model/graph/tree/hit-test'
import type { CanvasHitFns } from './pointer-targets'

export interface TextSelectDrag {
  type: 'text-select'
  startX: number
  startY: number
}

export interface CanvasClickOptions {
  editor: EditorStore
  getCoords(event: { clientX: number; clientY: number }): { cx: number; cy: number }
  hitTestInScope: CanvasHitFns['hitTestInScope']
  hitTestSectionTitle: CanvasHitFns['hitTestSectionTitle']
  hitTestComponentLabel: CanvasHitFns['hitTestComponentLabel']
  getClickCount(): number
  wasSelectedBeforeClickSequence(nodeId: string): boolean
  onEditCanvasLabel(kind: 'section-title', node: SceneNode): void
  setDrag(drag: TextSelectDrag): void
}

export function useCanvasClicks(options: CanvasClickOptions) {
  const { editor } = options
  const localTo = (node: SceneNode, x: number, y: number) => {
    const origin = editor.graph.getAbsolutePosition(node.id)
    return { lx: x - origin.x, ly: y - origin.y }
  }

  /** Selects the text alone and edits it with the word under the point selected. */
  function startEditingAt(node: SceneNode, x: number, y: number): void {
    editor.select([node.id])
    editor.textEditing.startTextEditing(node.id)
    const { lx, ly } = localTo(node, x, y)
    editor.textEditing.textEditor?.selectWordAt(lx, ly)
    editor.requestRender()
  }

  /** True when the click belonged to the edited text (or started editing another one). */
  function handleTextEditClick(x: number, y: number, shift: boolean): boolean {
    const textEditor = editor.textEditing.textEditor
    const edited = editor.graph.getNode(editor.state.editingTextId ?? '')
    if (!textEditor || !edited) {
      editor.textEditing.commitTextEdit()
      return false
    }
    const { lx, ly } = localTo(edited, x, y)
    if (lx < 0 || ly < 0 || lx > edited.width || ly > edited.height) {
      editor.textEditing.commitTextEdit()
      const hit = options.hitTestInScope(x, y, true)
      if (hit?.type !== 'TEXT' || hit.id === edited.id) return false
      startEditingAt(hit, x, y)
      return true
    }
    const clicks = options.getClickCount()
    if (clicks >= 3) textEditor.selectAll()
    else if (clicks === 2) textEditor.selectWordAt(lx, ly)
    else {
      textEditor.setCursorAt(lx, ly, shift)
      options.setDrag({ type: 'text-select', startX: x, startY: y })
    }
    editor.requestRender()
    return true
  }

  function enterSelectedContainer(container: SceneNode, x: number, y: number): void {
    editor.enterContainer(container.id)
    const deepest = hitTestDeep(editor.graph, x, y, editor.state.currentPageId)
    if (!deepest || (deepest.id !== container.id && !editor.graph.isDescendant(deepest.id, container.id))) return editor.clearSelection()
    if (deepest.type === 'TEXT') startEditingAt(deepest, x, y)
    else editor.select([deepest.id])
  }

  function onDblClick(event: { clientX: number; clientY: number }): void {
    if (editor.state.editingTextId !== null) return
    const { cx: x, cy: y } = options.getCoords(event)
    const section = options.hitTestSectionTitle(x, y)
    if (section) {
      editor.select([section.id])
      return options.onEditCanvasLabel('section-title', section)
    }
    const [onlyId] = editor.state.selectedIds
    const only = editor.state.selectedIds.size === 1 ? editor.graph.getNode(onlyId ?? '') : undefined
    if (only && !only.locked && only.type !== 'CANVAS' && CONTAINER_TYPES.has(only.type)) return enterSelectedContainer(only, x, y)
    const target = options.hitTestComponentLabel(x, y) ?? options.hitTestInScope(x, y, true)
    if (!target) return
    if (target.type !== 'TEXT') return editor.select([target.id])
    // A nested text is selected by the first double-click and edited by the second.
    const firstTouch = target.parentId !== editor.state.currentPageId && only?.id !== target.id && !options.wasSelectedBeforeClickSequence(target.id)
    if (firstTouch) editor.select([target.id])
    else startEditingAt(target, x, y)
  }

  return { handleTextEditClick, onDblClick }
}
