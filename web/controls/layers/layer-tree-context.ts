// What the layer tree's root shares with its rows.
import type { ComputedRef, Ref } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { createNamedContext } from '../context/create-context'
import type { LayerDragData } from './layer-drag'
import type { LayerItem, LayerRow } from './layer-items'
import type { LayerSelectOptions } from './layer-selection'

export interface LayerVirtualizer {
  scrollToIndex(index: number, options: { align: 'auto' }): void
}

export interface LayerTreeContext {
  editor: EditorStore
  items: Ref<LayerItem[]>
  expanded: Ref<string[]>
  visibleRows: ComputedRef<LayerRow[]>
  treeVersion: Ref<number>
  selectedIds: ComputedRef<ReadonlySet<string>>
  focused: Ref<boolean>
  indentPerLevel: ComputedRef<number>
  draggingId: Ref<string | null>
  instruction: Ref<unknown>
  instructionTargetId: Ref<string | null>
  setupDrag(element: HTMLElement, data: LayerDragData): () => void
  select(id: string, options?: boolean | LayerSelectOptions): void
  toggleExpand(id: string): void
  setFocused(focused: boolean): void
  setVirtualizer(virtualizer: LayerVirtualizer | null): void
  toggleVisibility(id: string): void
  toggleLock(id: string): void
  rename(id: string, name: string): void
  setRowRef(id: string, element: HTMLElement | null): void
}

/** The events of the root and of each row, all with the node's id first. */
export const LAYER_TREE_EMITS = {
  select: (_id: string, _additive: boolean) => true,
  toggleExpand: (_id: string) => true,
  toggleVisibility: (_id: string) => true,
  toggleLock: (_id: string) => true,
  rename: (_id: string, _name: string) => true,
}

export const layerTreeContext = createNamedContext<LayerTreeContext>('LayerTree', '[brivel-design] useLayerTree() called outside <LayerTreeRoot>')

export const useLayerTree = layerTreeContext.use
