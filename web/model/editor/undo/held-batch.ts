// An undo batch a control keeps open across several events, owned by the user.
import type { UndoManager } from './undo-manager'

/**
 * Opens a batch and registers it as held: before undo, redo or a change of another origin (the
 * assistant, automation, a peer) the part recorded so far is committed, and when `reopen` is set a
 * fresh batch continues the interaction. `close` commits or rolls back and ends the hold.
 */
export function openHeldBatch(undo: UndoManager, label: string, reopen: boolean) {
  let open = true
  undo.beginBatch(label, undefined, 'user')
  const release = undo.holdBatch('user', () => {
    undo.commitBatch('user')
    if (reopen) undo.beginBatch(label, undefined, 'user')
    else {
      open = false
      release()
    }
  })
  return {
    get open() {
      return open
    },
    close(commit: boolean): void {
      if (!open) return
      open = false
      release()
      if (commit) undo.commitBatch('user')
      else undo.rollbackBatch('user')
    },
  }
}

export type HeldBatch = ReturnType<typeof openHeldBatch>
