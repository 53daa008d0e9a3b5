// What the non-command keys do to the active editor.
import type { EditorStore } from '../../model/editor/store/editor-store'
import { TEXT_FORMAT_HANDLERS } from '../menus/text-format'
import { CLIPBOARD_MENU_ACTIONS } from './clipboard-commands'

export interface KeyActions {
  smartDelete(): void
  /** Alt+Delete: cuts the edited path at the selected vertex, else deletes. */
  breakOrDelete(): void
  confirmOrEnterText(): void
  escapeOrDeselect(): void
  toggleAutoLayout(): void
  toggleInterface(): void
  exportSelectionAsPng(): void
  formatText(menuId: string): void
  clipboard(menuId: string): void
}

export function createKeyActions(store: () => EditorStore, runCommand: (id: string) => void): KeyActions {
  return {
    smartDelete() {
      const edit = store().vectors.getNodeEditState()
      if (edit && (edit.selectedVertexIndices.length > 0 || edit.selectedHandles.length > 0)) return store().vectors.nodeEditDeleteSelected()
      runCommand('selection.delete')
    },
    breakOrDelete() {
      const edit = store().vectors.getNodeEditState()
      if (edit) return store().vectors.nodeEditBreakAtVertex()
      runCommand('selection.delete')
    },
    confirmOrEnterText() {
      const editor = store()
      if (editor.state.nodeEditState) return editor.vectors.exitNodeEditMode(true)
      if (editor.state.penState) return editor.vectors.penCommit(false)
      const node = editor.getSelectedNode()
      if (node?.type === 'VECTOR' && node.vectorNetwork && !node.locked) return editor.vectors.enterNodeEditMode(node.id)
      if (node?.type !== 'TEXT') return
      requestAnimationFrame(() => {
        editor.textEditing.startTextEditing(node.id)
        editor.textEditing.textEditor?.selectAll()
        editor.requestRender()
      })
    },
    escapeOrDeselect() {
      const editor = store()
      if (editor.state.nodeEditState) return editor.vectors.exitNodeEditMode(true)
      if (editor.state.penState) return editor.vectors.penCancel()
      if (editor.state.enteredContainerId !== null) return editor.exitContainer()
      editor.clearSelection()
      editor.setActiveTool('SELECT')
    },
    toggleAutoLayout() {
      const editor = store()
      const nodes = editor.getSelectedNodes()
      const only = nodes.length === 1 ? nodes[0] : undefined
      if (only?.type === 'FRAME') return editor.setLayoutMode(only.id, only.layoutMode === 'NONE' ? 'VERTICAL' : 'NONE')
      if (nodes.length > 0) runCommand('selection.wrapInAutoLayout')
    },
    toggleInterface() {
      store().state.showUI = !store().state.showUI
    },
    exportSelectionAsPng() {
      if (store().state.selectedIds.size > 0) void store().exportSelection(1, 'png')
    },
    formatText: (menuId) => TEXT_FORMAT_HANDLERS[menuId]?.(store()),
    clipboard: (menuId) => CLIPBOARD_MENU_ACTIONS[menuId]?.(store()),
  }
}
