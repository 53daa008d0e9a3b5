// Routes the pointer, wheel and touch input of one canvas pane to the editor's gestures.
import { ref, type Ref } from 'vue'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { InlineRenameEdit } from '../tools/use-inline-rename'

export interface CanvasInteractionOptions {
  /** The overlay canvas of the pane. */
  canvas: Ref<HTMLCanvasElement | null | undefined>
  store: EditorStore
  hitTestSectionTitle: (cx: number, cy: number) => SceneNode | null
  hitTestComponentLabel: (cx: number, cy: number) => SceneNode | null
  hitTestFrameTitle: (cx: number, cy: number, selectedIds: ReadonlySet<string>) => SceneNode | null
  /** Every pointer move over the canvas, in canvas coordinates. */
  onPointerMove?: (cx: number, cy: number) => void
  /** First on every press: makes the pane active. */
  onActivate?: () => void
  /** Whether this pane is the active one (default: always). */
  isEnabled?: () => boolean
}

export type AutoLayoutPaddingSide = 'top' | 'right' | 'bottom' | 'left'

export interface AutoLayoutPaddingEdit {
  nodeId: string
  side: AutoLayoutPaddingSide
  value: number
  original: number
}

export function useCanvasInteraction(_options: CanvasInteractionOptions) {
  const drag = ref<{ type: string } | null>(null)
  const cursorOverride = ref<string | null>(null)
  const canvasLabelEdit = ref<InlineRenameEdit | null>(null)
  const autoLayoutPaddingEdit = ref<AutoLayoutPaddingEdit | null>(null)
  return {
    drag,
    cursorOverride,
    canvasLabelEdit,
    updateCanvasLabelEdit: (_value: string) => {},
    commitCanvasLabelEdit: () => {},
    cancelCanvasLabelEdit: () => {},
    autoLayoutPaddingEdit,
    updateAutoLayoutPaddingEdit: (_value: number) => {},
    commitAutoLayoutPaddingEdit: (_value: number) => {},
    cancelAutoLayoutPaddingEdit: () => {},
    cleanupInteractions: () => {},
  }
}

export type CanvasInteraction = ReturnType<typeof useCanvasInteraction>
