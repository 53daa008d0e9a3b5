// Keeps the layer items in step with the current page: structural bursts rebuild once, a rename or a
// flag change patches one item in place.
import { computed, onScopeDispose, ref, shallowRef } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { NodeChanges } from '../../model/graph/nodes/node-types'
import { buildLayerItems, LAYER_ITEM_FIELDS, visibleLayerRows, type LayerItem } from './layer-items'

const STRUCTURAL_EVENTS = ['node:created', 'node:deleted', 'node:reparented', 'node:reordered'] as const

export function useLayerMirror(editor: EditorStore) {
  const items = shallowRef<LayerItem[]>([])
  let byId = new Map<string, LayerItem>()
  const expanded = ref<string[]>([])
  const treeVersion = ref(0)
  const expandedSet = computed(() => new Set(expanded.value))
  const visibleRows = computed(() => visibleLayerRows(items.value, expandedSet.value))

  function rebuild(): void {
    const mirror = buildLayerItems(editor.graph, editor.state.currentPageId)
    byId = mirror.byId
    items.value = mirror.items
    if (expanded.value.some((id) => !byId.has(id))) expanded.value = expanded.value.filter((id) => byId.has(id))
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
    const item = byId.get(id)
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

  return { items, expanded, treeVersion, visibleRows, expand }
}

export type LayerMirrorState = ReturnType<typeof useLayerMirror>
