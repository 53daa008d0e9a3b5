// Documents handed to the desktop host (command line, second launches) wait in its queue until the
// page drains it. The first drain also picks up what was queued before the page listened.
import { invoke, listen } from '../platform/host/host'

export interface PendingOpenFile {
  path: string
}

export type OpenPath = (path: string) => Promise<void> | void
/** Told about each path whose open failed, after the failure is logged. */
export type OpenFailed = (path: string, error: unknown) => void

/**
 * Opens every path of one answer in order. The queue gave up the whole batch at once, so a failed
 * open must not drop the paths after it: each failure is logged and reported, and the drain goes on.
 */
/** Every path the host handed over since the page loaded, in order (read by scripts and tests). */
export const receivedOpenPaths: string[] = []

export async function drainPendingOpen(open: OpenPath, failed: OpenFailed = () => {}): Promise<void> {
  const pending = await invoke<PendingOpenFile[]>('take_pending_open')
  receivedOpenPaths.push(...pending.map(({ path }) => path))
  for (const { path } of pending) {
    try {
      await open(path)
    } catch (error) {
      console.error('[Open With]', error)
      failed(path, error)
    }
  }
}

/** Subscribes to the host's open events and drains once; returns the unsubscribe function. */
export function startOpenWithDrain(open: OpenPath, failed?: OpenFailed): () => void {
  const report = (error: unknown) => console.error('[Open With]', error)
  let stop = () => {}
  try {
    stop = listen('open-associated-files', () => void drainPendingOpen(open, failed).catch(report))
  } catch (error) {
    report(error)
  }
  void drainPendingOpen(open, failed).catch(report)
  return () => stop()
}
