// Row clicks as selections, and the rows of nodes selected elsewhere revealed and scrolled to.
import { nextTick, onScopeDispose, shallowRef } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { ancestorsBelowPage } from './layer-items'
import { layerSelectOptions, nextLayerSelection, type LayerSelectOptions } from './layer-selection'
import type { LayerVirtualizer } from './layer-tree-context'
import type { LayerMirrorState } from './use-layer-mirror'

export function useLayerSelection(editor: EditorStore, mirror: LayerMirrorState) {
  let anchor: string | null = null
  /** On while the tree itself changes the selection, so that the change is not treated as outside. */
  let fromTree = false
  const rowElements = new Map<string, HTMLElement>()
  const virtualizer = shallowRef<LayerVirtualizer | null>(null)
  const rowIndex = (id: string) => mirror.visibleRows.value.findIndex((row) => row.node.id === id)

  function scrollIntoView(id: string): void {
    const index = rowIndex(id)
    if (virtualizer.value && index >= 0) virtualizer.value.scrollToIndex(index, { align: 'auto' })
    else rowElements.get(id)?.scrollIntoView({ block: 'nearest' })
  }

  function enterNearestContainer(id: string): void {
    const { graph, state } = editor
    const container = ancestorsBelowPage(graph, id, state.currentPageId).find((ancestor) => graph.isContainer(ancestor))
    if (container === undefined) state.enteredContainerId = null
    else editor.enterContainer(container)
  }

  function select(id: string, choice?: boolean | LayerSelectOptions): void {
    const options = layerSelectOptions(choice)
    const rowIds = mirror.visibleRows.value.map((row) => row.node.id)
    const next = nextLayerSelection(rowIds, editor.state.selectedIds, anchor, id, options)
    anchor = next.anchor
    fromTree = true
    try {
      editor.setSelectedIds(next.selected)
    } finally {
      fromTree = false
    }
    if (!options.additive && !options.range) enterNearestContainer(id)
    void nextTick(() => scrollIntoView(id))
  }

  const off = editor.onEditorEvent('selection:changed', (ids) => {
    const { graph, state } = editor
    mirror.expand(ids.flatMap((id) => ancestorsBelowPage(graph, id, state.currentPageId)))
    if (fromTree) return
    // After the render: nodes made just before the selection reach the mirror in the same tick.
    void nextTick(() => {
      const first = ids.find((id) => rowIndex(id) >= 0)
      anchor = first ?? null
      if (first !== undefined) scrollIntoView(first)
    })
  })
  onScopeDispose(off)

  return {
    select,
    setVirtualizer: (next: LayerVirtualizer | null) => void (virtualizer.value = next),
    setRowRef(id: string, element: HTMLElement | null): void {
      if (element) rowElements.set(id, element)
      else rowElements.delete(id)
    },
  }
}
