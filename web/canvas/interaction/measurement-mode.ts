// When Alt shows distances: over the canvas, idle, select tool, something selected, nothing being edited.
import type { MeasurementMode } from '../../model/editor/editor-state'
import type { EditorStore } from '../../model/editor/store/editor-store'

export interface ModifierFlags {
  alt: boolean
  meta: boolean
  ctrl: boolean
}

export function measurementModeFor(editor: EditorStore, pointerOver: boolean, dragging: boolean, keys: ModifierFlags): MeasurementMode {
  const { state } = editor
  const allowed = pointerOver && !dragging && state.activeTool === 'SELECT' && state.selectedIds.size > 0 && state.editingTextId === null && !state.nodeEditState && !state.penState
  if (!allowed || !keys.alt) return 'off'
  return keys.meta || keys.ctrl ? 'deep' : 'shallow'
}
