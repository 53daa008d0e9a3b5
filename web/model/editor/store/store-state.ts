import type { SceneGraph } from '../../graph/tree/scene-graph'
import { createEditorState, type EditorState, type SnappingPreferences } from '../editor-state'
import type { PreparationState } from '../preparation-events'

/** The store's own fields beside the editor's: interface chrome, panels, per-document switches. */
export interface StoreFields {
  showUI: boolean
  showRulers: boolean
  showRemoteCursors: boolean
  activeRibbonTab: 'panels' | 'ai' | 'code'
  panelMode: 'design' | 'layers'
  actionToast: string | null
  mobileDrawerSnap: 'closed' | 'half' | 'full'
  clipboardHTML: string
  autosaveEnabled: boolean
  /** The scene version last written to a writable source or read from one. */
  savedVersion: number
  renameSelectionOpen: boolean
  renameNodeId: string | null
  numberFieldFocused: boolean
  preparation: PreparationState | null
}

export type EditorStoreState = EditorState & StoreFields

export function createStoreState(graph: SceneGraph, snapping: SnappingPreferences | undefined): EditorStoreState {
  const state = createEditorState(graph)
  return {
    ...state,
    snappingPreferences: snapping ? { ...snapping } : state.snappingPreferences,
    showUI: true,
    showRulers: true,
    showRemoteCursors: true,
    activeRibbonTab: 'panels',
    panelMode: 'design',
    actionToast: null,
    mobileDrawerSnap: 'closed',
    clipboardHTML: '',
    autosaveEnabled: false,
    savedVersion: 0,
    renameSelectionOpen: false,
    renameNodeId: null,
    numberFieldFocused: false,
    preparation: null,
  }
}
