// Edits one list field (fills, strokes, effects) of every selected node; bursts of changes to one
// entry coalesce into one undo step that closes 300 ms after the last change.
import { computed, onScopeDispose } from 'vue'
import { deepCopy as copy } from '../../model/graph/copying/deep-copy'
import type { NodeChanges } from '../../model/graph/nodes/node-types'
import { useEditor } from '../../canvas/editor-injection'
import { isArrayPropertyMixed } from '../selection/array-mixed'
import { openHeldBatch, type HeldBatch } from '../../model/editor/undo/held-batch'

const COALESCE_MS = 300

type Entry = Record<string, unknown>

export function useListPropertyControls<T extends object = Entry>(key: string) {
  const editor = useEditor()
  const nodes = editor.selectedNodes
  const isMixed = computed(() => isArrayPropertyMixed(nodes.value, key))
  const items = computed<T[]>(() => {
    const first = nodes.value[0] as Record<string, unknown> | undefined
    const list = first?.[key]
    return isMixed.value || !Array.isArray(list) ? [] : (list as T[])
  })

  let open: { key: string; batch: HeldBatch } | null = null
  let timer: ReturnType<typeof setTimeout> | null = null

  function flush(): void {
    if (timer !== null) clearTimeout(timer)
    timer = null
    const current = open
    open = null
    current?.batch.close(true)
  }
  onScopeDispose(flush)

  const targetIds = () => nodes.value.map((node) => node.id)
  const listOf = (id: string): T[] => {
    const list = (editor.graph.getNode(id) as Record<string, unknown> | undefined)?.[key]
    return Array.isArray(list) ? (list as T[]) : []
  }
  const write = (id: string, list: T[], label: string) => editor.updateNodeWithUndo(id, { [key]: list } as NodeChanges, label)

  /** Operations 1, 2, 5 and 6: their own step, one batch over several targets. */
  function step(label: string, change: (id: string) => T[] | null): void {
    flush()
    const ids = targetIds()
    const run = () =>
      ids.forEach((id) => {
        const list = change(id)
        if (list) write(id, list, label)
      })
    if (ids.length > 1) editor.undo.runBatch(label, run, undefined, 'user')
    else run()
  }

  function coalesced(coalesceKey: string, label: string, change: (id: string) => T[] | null): void {
    const ids = targetIds()
    const fullKey = `${coalesceKey}:${ids.join(',')}`
    const outerBatch = editor.undo.batches.some((batch) => batch.owner === 'user') && !open
    if (!outerBatch && open?.key !== fullKey) {
      flush()
      open = { key: fullKey, batch: openHeldBatch(editor.undo, label, false) }
    }
    ids.forEach((id) => {
      const list = change(id)
      if (list) write(id, list, label)
    })
    if (open) {
      if (timer !== null) clearTimeout(timer)
      timer = setTimeout(flush, COALESCE_MS)
    }
  }

  const actions = {
    add(entry: T) {
      const several = nodes.value.length > 1
      step(several ? `Set ${key}` : `Add ${key}`, (id) => (several ? [copy(entry)] : [...listOf(id), copy(entry)]))
    },
    remove(index: number) {
      step(`Remove ${key}`, (id) => listOf(id).filter((_entry, k) => k !== index))
    },
    update(index: number, entry: T) {
      coalesced(`update:${key}:${index}`, `Change ${key}`, (id) => {
        const list = listOf(id).slice()
        list[index] = copy(entry)
        return list
      })
    },
    patch(index: number, partial: Partial<T>) {
      coalesced(`patch:${key}:${index}`, `Change ${key}`, (id) => {
        const list = listOf(id).slice()
        const current = list[index]
        if (current === undefined) return null
        list[index] = { ...current, ...copy(partial) }
        return list
      })
    },
    toggleVisibility(index: number) {
      step(`Toggle ${key} visibility`, (id) => {
        const list = listOf(id).slice()
        const current = list[index] as Entry | undefined
        if (!current) return null
        list[index] = { ...current, visible: !current.visible } as T
        return list
      })
    },
    reorder(from: number, to: number) {
      if (nodes.value.length === 0 || from === to) return
      step(`Reorder ${key}`, (id) => {
        const list = listOf(id).slice()
        if (from < 0 || from >= list.length) return list
        const [moved] = list.splice(from, 1)
        list.splice(Math.max(0, Math.min(to, list.length)), 0, moved as T)
        return list
      })
    },
  }

  return {
    items,
    isMixed,
    isMulti: computed(() => nodes.value.length > 1),
    active: computed(() => nodes.value.length > 0),
    activeNode: computed(() => nodes.value[0] ?? null),
    selectedNodeIds: computed(() => targetIds()),
    flush,
    actions,
  }
}
