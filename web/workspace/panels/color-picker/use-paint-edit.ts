// One colour edit of a paint list entry on the selected nodes: the picker's changes preview the nodes,
// closing the picker records one undo step, Escape restores the paints as they were.
import { deepCopy } from '../../../model/graph/copying/deep-copy'
import type { NodeChanges } from '../../../model/graph/nodes/node-types'
import type { EditorStore } from '../../../model/editor/store/editor-store'
import { userBatch } from '../../../controls/undo/user-batch'

type ListKey = 'fills' | 'strokes'
type Entry = Record<string, unknown>

export function usePaintEdit(store: EditorStore, key: ListKey, label: string) {
  /** Per node, its list before the first preview of the running edit. */
  let before: Map<string, Entry[]> | null = null
  const targets = () => store.selectedNodes.value.map((node) => node.id)
  const listOf = (id: string): Entry[] => ((store.graph.getNode(id) as unknown as Record<string, Entry[]> | undefined)?.[key] ?? []) as Entry[]

  return {
    /** Writes `patch` into entry `index` of every target without recording it. */
    preview(index: number, patch: Entry): void {
      if (!before) before = new Map(targets().map((id) => [id, deepCopy(listOf(id))]))
      for (const id of before.keys()) {
        const list = listOf(id).slice()
        if (!list[index]) continue
        list[index] = { ...list[index], ...patch }
        store.updateNode(id, { [key]: list } as NodeChanges)
      }
      store.requestRender()
    },
    /** Records the previewed change as one step; binds of the edited colour are detached in that step. */
    commit(index: number): void {
      const saved = before
      before = null
      if (!saved) return
      userBatch(store, label, () => {
        for (const [id, list] of saved) {
          store.commitNodeUpdate(id, { [key]: list } as NodeChanges, label)
          const path = `${key}/${index}/color`
          if (store.graph.getNode(id)?.boundVariables[path] !== undefined) store.unbindVariable(id, path)
        }
      })
    },
    cancel(): void {
      const saved = before
      before = null
      if (!saved) return
      for (const [id, list] of saved) store.updateNode(id, { [key]: list } as NodeChanges)
      store.requestRender()
    },
  }
}
