// Routes the pointer, wheel and touch input of one canvas pane to the editor's gestures.
import type { Ref } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { useCanvas } from '../use-canvas'

export type CanvasSurface = ReturnType<typeof useCanvas>

export interface CanvasInteractionOptions {
  /** The pane this canvas shows; absent for the single mobile canvas. */
  paneId?: string
  /** False while another pane is active: the canvas then drops its gesture in progress. */
  isActive?: () => boolean
}

export function useCanvasInteraction(
  _canvasRef: Ref<HTMLCanvasElement | null | undefined>,
  _editor: EditorStore,
  _surface: CanvasSurface,
  _options: CanvasInteractionOptions = {},
): void {}
