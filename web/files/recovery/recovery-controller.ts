// One tab's crash recovery: a `.fig` snapshot of work that is in no file, written a few seconds after
// changes stop and removed once the same version reaches a writable source.
import { watchDebounced } from '@vueuse/core'
import { watch, type WatchStopHandle } from 'vue'
import type { RecoverySnapshotStore } from '../services/recovery-snapshot-store'

export const SNAPSHOT_QUIET_MS = 3_000
export const SNAPSHOT_MAX_WAIT_MS = 10_000

/** What recovery reads of its tab. */
export interface RecoveryTab {
  state: { sceneVersion: number; documentName: string }
  getRecoveryId(): string
  /** True when the document's current content is in a file or cloud canvas (no unsaved edits there). */
  isProtected(): boolean
  buildSnapshotBytes(): Promise<Uint8Array>
}

export interface RecoveryOptions {
  snapshots: RecoverySnapshotStore
  /** Reactive: switching it off removes the snapshot, switching it on waits for the next change. */
  enabled(): boolean
}

export class RecoveryController {
  private covered: number
  private pending: number
  private lastSnapshot: number | null = null
  private generation = 0
  private running: Promise<void> | null = null
  private removals: Promise<void> = Promise.resolve()
  private disposed = false
  private readonly stops: WatchStopHandle[] = []

  constructor(
    private readonly tab: RecoveryTab,
    private readonly options: RecoveryOptions,
  ) {
    this.covered = this.pending = tab.state.sceneVersion
    this.stops.push(
      watchDebounced(
        () => tab.state.sceneVersion,
        () => void this.persistNow().catch((error: unknown) => console.warn('[Recovery] Snapshot failed:', error)),
        { debounce: SNAPSHOT_QUIET_MS, maxWait: SNAPSHOT_MAX_WAIT_MS },
      ),
      watch(() => options.enabled(), (enabled) => (enabled ? this.switchedOn() : this.switchedOff()), { flush: 'sync' }),
    )
  }

  private get due(): boolean {
    return !this.disposed && this.options.enabled() && !this.tab.isProtected()
  }

  async persistNow(): Promise<void> {
    await this.removals
    if (!this.due) return
    this.pending = this.tab.state.sceneVersion
    if (this.pending === this.covered) return
    this.running ??= this.write(this.generation).finally(() => (this.running = null))
    await this.running
  }

  /** The version reached a file, a cloud canvas or a finished download. */
  async markProtectedVersion(version: number): Promise<void> {
    this.generation++
    await this.settle()
    this.covered = version
    this.pending = this.tab.state.sceneVersion
    if (this.lastSnapshot === null || this.lastSnapshot <= version) await this.forget()
  }

  async adoptRecoverySnapshot(previousId: string, snapshotId: string, version: number): Promise<void> {
    this.generation++
    await this.settle()
    this.covered = this.lastSnapshot = this.pending = version
    if (previousId !== snapshotId) await this.options.snapshots.remove(previousId)
  }

  async discardRecovery(): Promise<void> {
    this.generation++
    await this.settle()
    this.covered = this.pending = this.tab.state.sceneVersion
    await this.forget()
  }

  disposeRecovery(): void {
    this.disposed = true
    this.generation++
    for (const stop of this.stops.splice(0)) stop()
  }

  private async write(generation: number): Promise<void> {
    for (;;) {
      if (generation !== this.generation || !this.due || this.pending === this.covered) return
      const version = this.pending
      const bytes = await this.tab.buildSnapshotBytes()
      if (generation !== this.generation || !this.due) return
      await this.options.snapshots.write(this.tab.getRecoveryId(), this.tab.state.documentName, version, bytes)
      this.lastSnapshot = version
      if (generation !== this.generation) return
      this.covered = version
    }
  }

  private async settle(): Promise<void> {
    await this.running?.catch(() => undefined)
    await this.removals
  }

  private async forget(): Promise<void> {
    this.lastSnapshot = null
    await this.options.snapshots.remove(this.tab.getRecoveryId())
  }

  private switchedOn(): void {
    this.covered = this.pending = this.tab.state.sceneVersion
  }

  private switchedOff(): void {
    const generation = ++this.generation
    this.covered = this.pending = this.tab.state.sceneVersion
    this.removals = this.removals
      .then(async () => {
        await this.running?.catch(() => undefined)
        await this.options.snapshots.remove(this.tab.getRecoveryId())
        if (generation === this.generation) this.lastSnapshot = null
      })
      .catch((error: unknown) => console.warn('[Recovery] Failed to disable recovery:', error))
  }
}
