// Live edits of any node fields of the selection, recorded as one step when the edit ends.
import type { NodeChanges, SceneNode } from '../../../model/graph/nodes/node-types'
import type { EditorStore } from '../../../model/editor/store/editor-store'
import { deepCopy } from '../../../model/graph/copying/deep-copy'
import { batchIfSeveral } from '../../../controls/undo/user-batch'

export function useLiveChanges(store: EditorStore) {
  /** Per node, the values of the edited fields before the first live change. */
  const before = new Map<string, NodeChanges>()
  return {
    update(change: (node: SceneNode) => NodeChanges): void {
      for (const node of store.selectedNodes.value) {
        const changes = change(node)
        const saved = before.get(node.id) ?? {}
        for (const key of Object.keys(changes) as (keyof SceneNode)[]) {
          if (!(key in saved)) (saved as Record<string, unknown>)[key] = deepCopy(node[key])
        }
        before.set(node.id, saved)
        store.updateNode(node.id, changes)
      }
      store.requestRender()
    },
    commit(label: string): void {
      const saved = [...before]
      before.clear()
      batchIfSeveral(store, label, saved.length, () => {
        for (const [id, values] of saved) store.commitNodeUpdate(id, values, label)
      })
    },
  }
}
