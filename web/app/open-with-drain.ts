// Documents handed to the desktop host (command line, second launches) wait in its queue until the
// page drains it. The first drain also picks up what was queued before the page listened.
import { invoke, listen } from '../platform/host/host'

export interface PendingOpenFile {
  path: string
}

export type OpenPath = (path: string) => Promise<void> | void

export async function drainPendingOpen(open: OpenPath): Promise<void> {
  const pending = await invoke<PendingOpenFile[]>('take_pending_open')
  for (const { path } of pending) {
    try {
      await open(path)
    } catch (error) {
      // The queue no longer holds the rest of this answer: stop here, as a failed open would.
      console.error('[Open With]', error)
      return
    }
  }
}

/** Subscribes to the host's open events and drains once; returns the unsubscribe function. */
export function startOpenWithDrain(open: OpenPath): () => void {
  const report = (error: unknown) => console.error('[Open With]', error)
  const stop = listen('open-associated-files', () => void drainPendingOpen(open).catch(report))
  void drainPendingOpen(open).catch(report)
  return stop
}
