// Saving a tab's document on its own 3 s after the last change, while autosave is on and the
// document has a writable source. Requests during a running save coalesce into one more save.
import { watchDebounced } from '@vueuse/core'
import type { WatchStopHandle } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'

export const AUTOSAVE_DELAY_MS = 3_000

export class AutosaveController {
  private pending = 0
  private loop: Promise<void> | null = null
  private disposed = false
  private failed = false
  private readonly stopWatching: WatchStopHandle

  constructor(
    private readonly store: EditorStore,
    /** Builds the bytes and writes them as the given version. */
    private readonly save: (version: number) => Promise<void>,
    /** Told about the first failure only; every failure is logged. */
    private readonly onFirstFailure: (error: unknown) => void,
  ) {
    this.stopWatching = watchDebounced(
      () => store.state.sceneVersion,
      (version) => void this.requestSave(version),
      { debounce: AUTOSAVE_DELAY_MS },
    )
  }

  private isDue(version: number): boolean {
    const { state, documentSource } = this.store
    return version > state.savedVersion && state.autosaveEnabled && documentSource.hasWritableSource
  }

  /** Resolves when the save loop this request joined has ended. */
  requestSave(version: number): Promise<void> {
    if (this.disposed || !this.isDue(version)) return this.loop ?? Promise.resolve()
    this.pending = Math.max(this.pending, version)
    this.loop ??= this.run().finally(() => (this.loop = null))
    return this.loop
  }

  disposeAutosave(): void {
    this.disposed = true
    this.stopWatching()
  }

  private async run(): Promise<void> {
    while (this.pending > 0 && !this.disposed) {
      const version = this.pending
      this.pending = 0
      if (!this.isDue(version)) continue
      try {
        await this.save(version)
      } catch (error) {
        console.error('Autosave failed:', error)
        if (!this.failed) this.onFirstFailure(error)
        this.failed = true
      }
    }
  }
}
