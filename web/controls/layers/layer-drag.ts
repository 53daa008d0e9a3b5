// The drag-and-drop the layer tree hands its rows to; the drop behaviour is supplied by its owner.
import { ref, type ComputedRef, type Ref } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { LayerRow } from './layer-items'

export interface LayerDragData {
  id: string
  level: number
  hasChildren: boolean
  parentId: null
}

export interface LayerTreeDrag {
  draggingId: Ref<string | null>
  /** The drop instruction under the pointer, in the drag-and-drop's own terms. */
  instruction: Ref<unknown>
  instructionTargetId: Ref<string | null>
  /** Makes a row draggable and a drop target; the answer undoes it. */
  setupDrag(element: HTMLElement, data: LayerDragData): () => void
}

export interface LayerDragOptions {
  editor: EditorStore
  visibleRows: ComputedRef<LayerRow[]>
  /** Expands a row the pointer hovers, the way a click on its arrow does. */
  expand(id: string): void
}

/** A composable called once by the tree's root. */
export type LayerDragHook = (options: LayerDragOptions) => LayerTreeDrag

/** Rows that cannot be dragged. */
export const withoutLayerDrag: LayerDragHook = () => ({
  draggingId: ref(null),
  instruction: ref(null),
  instructionTargetId: ref(null),
  setupDrag: () => () => {},
})
