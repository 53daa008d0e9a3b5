// Keeps the layer items in step with the current page: structural bursts rebuild once, a rename or a
// flag change patches one item in place.
import { computed, onScopeDispose, ref, shallowRef } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { NodeChanges } from '../../model/graph/nodes/node-types'
import { buildLayerItems, LAYER_ITEM_FIELDS, showsOnPage, visibleLayerRows, type LayerItem, type LayerMirror } from './layer-items'

const STRUCTURAL_EVENTS = ['node:created', 'node:deleted', 'node:reparented', 'node:reordered'] as const

export function useLayerMirror(editor: EditorStore) {
  const items = shallowRef<LayerItem[]>([])
  let mirror: LayerMirror = { items: [], byId: new Map(), childrenOf: () => undefined }
  const expanded = ref<string[]>([])
  const treeVersion = ref(0)
  const expandedSet = computed(() => new Set(expanded.value))
  const childrenOf = (item: LayerItem) => mirror.childrenOf(item)
  const visibleRows = computed(() => visibleLayerRows({ items: items.value, childrenOf }, expandedSet.value))

  function rebuild(): void {
    const { graph, state } = editor
    mirror = buildLayerItems(graph, state.currentPageId)
    items.value = mirror.items
    // Items below the top level are built when shown, so what stays expanded is asked of the graph.
    const kept = expanded.value.filter((id) => showsOnPage(graph, id, state.currentPageId))
    if (kept.length < expanded.value.length) expanded.value = kept
    treeVersion.value += 1
  }

  let scheduled = false
  function scheduleRebuild(): void {
    if (scheduled) return
    scheduled = true
    const seen = treeVersion.value
    queueMicrotask(() => {
      scheduled = false
      if (treeVersion.value === seen) rebuild()
    })
  }

  function onUpdated(id: string, changes: NodeChanges): void {
    if ('childIds' in changes || 'parentId' in changes) return rebuild()
    const item = mirror.byId.get(id)
    const node = editor.graph.getNode(id)
    if (!item || !node || !LAYER_ITEM_FIELDS.some((field) => field in changes)) return
    item.name = node.name
    item.type = node.type
    item.layoutMode = node.layoutMode
    item.visible = node.visible
    item.locked = node.locked
  }

  /** Adds ids to the expanded list; the list is replaced only when it grows. */
  function expand(ids: Iterable<string>): void {
    const next = new Set(expanded.value)
    for (const id of ids) next.add(id)
    if (next.size > expanded.value.length) expanded.value = [...next]
  }

  const offs = [
    editor.onEditorEvent('graph:replaced', rebuild),
    editor.onEditorEvent('page:changed', rebuild),
    editor.onEditorEvent('node:updated', onUpdated),
    ...STRUCTURAL_EVENTS.map((name) => editor.onEditorEvent(name, scheduleRebuild)),
  ]
  onScopeDispose(() => offs.forEach((off) => off()))
  rebuild()

  return { items, expanded, expandedSet, treeVersion, visibleRows, expand, childrenOf }
}

export type LayerMirrorState = ReturnType<typeof useLayerMirror>
