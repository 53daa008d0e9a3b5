import type { SceneGraph } from '../graph/tree/scene-graph'
import type { FigmaImageResolver } from './services/clipboard-payloads'
import type { FontLoader } from './services/font-loader'
import type { LayoutAdapter } from './services/layout-adapter'
import type { EditorCanvasRenderer } from './canvas-renderers'
import type { EditorEvents } from './editor-events'
import type { EditorState, NavigationPhase, ToolName } from './editor-state'
import type { IsolatedEmitter } from './event-emitter'
import type { LayoutPropagation } from './propagation/layout-propagation'
import type { UndoManager } from './undo/undo-manager'

export interface ViewportSize {
  width: number
  height: number
}

/** What the editor hands each feature module; modules act on the editor only through it. */
export interface EditorContext {
  /** The current graph; it changes only through `replaceGraph`. */
  readonly graph: SceneGraph
  readonly undo: UndoManager
  readonly state: EditorState
  readonly layout: LayoutAdapter
  loadFont: FontLoader['loadFont']
  resolveFigmaClipboardImages: FigmaImageResolver | null
  getViewportSize(): ViewportSize
  getCk(): unknown
  getRenderer(): EditorCanvasRenderer | null
  requestRender(): void
  requestRepaint(): void
  emitEditorEvent: IsolatedEmitter<EditorEvents>['emit']
  setSelectedIds(ids: Set<string>): void
  setActiveTool(tool: ToolName): void
  setNavigationPhase(phase: NavigationPhase, at?: number): void
  runLayoutForNode: LayoutPropagation['runLayoutForNode']
  layoutNodeIn: LayoutPropagation['layoutNodeIn']
  runMutationWithLayout: LayoutPropagation['runMutationWithLayout']
  subscribeToGraph(): void
  reportError(message: string, error: unknown): void
}
