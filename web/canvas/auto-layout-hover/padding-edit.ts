// The on-canvas editor of one padding side: live values while typing, one "Update padding" step on commit.
import { shallowRef } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { autoLayoutHoverAt, PADDING_FIELDS, type PaddingSide } from './auto-layout-hover'

export interface AutoLayoutPaddingEdit {
  nodeId: string
  side: PaddingSide
  value: number
  /** The padding when the editor opened. */
  original: number
}

export function usePaddingEdit(editor: EditorStore) {
  const edit = shallowRef<AutoLayoutPaddingEdit | null>(null)
  const write = (current: AutoLayoutPaddingEdit, value: number) => {
    if (editor.graph.getNode(current.nodeId)) editor.updateNode(current.nodeId, { [PADDING_FIELDS[current.side]]: value })
  }

  /** Opens the editor when the point is on a padding band; the caller then swallows the double-click. */
  function openAt(cx: number, cy: number): boolean {
    const hit = autoLayoutHoverAt(cx, cy, editor)
    const side = hit?.side as PaddingSide | null | undefined
    if (!hit || !side || (hit.kind !== 'padding' && hit.kind !== 'padding-value')) return false
    const node = editor.graph.getNode(hit.nodeId)
    if (!node) return false
    const value = node[PADDING_FIELDS[side]]
    edit.value = { nodeId: node.id, side, value, original: value }
    return true
  }

  function update(value: number): void {
    const current = edit.value
    if (!current || !Number.isFinite(value)) return
    const next = Math.max(0, value)
    edit.value = { ...current, value: next }
    write(current, next)
  }

  function commit(value: number): void {
    const current = edit.value
    if (!current) return
    edit.value = null
    if (!Number.isFinite(value)) return write(current, current.original)
    write(current, current.original)
    const next = Math.max(0, value)
    if (next !== current.original && editor.graph.getNode(current.nodeId)) {
      editor.updateNodeWithUndo(current.nodeId, { [PADDING_FIELDS[current.side]]: next }, 'Update padding')
    }
  }

  function cancel(): void {
    const current = edit.value
    if (!current) return
    edit.value = null
    write(current, current.original)
  }

  return { edit, openAt, update, commit, cancel }
}
