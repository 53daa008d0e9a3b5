// Several steps of one user action recorded as one undo entry.
import type { EditorStore } from '../../model/editor/store/editor-store'

export function userBatch<T>(store: EditorStore, label: string, work: () => T): T {
  return store.undo.runBatch(label, work, undefined, 'user')
}

/** One entry per target when there is one target, one batch of the label for several. */
export function batchIfSeveral(store: EditorStore, label: string, count: number, work: () => void): void {
  if (count > 1) userBatch(store, label, work)
  else work()
}
