// Watching a document's file for changes made by other programs. The program's own writes are
// told apart by the last write time (nothing within the quiet window after it counts) and, for a
// notice that comes later on a loaded machine, by the file still holding exactly what was written.
import type { DocumentSource } from '../../model/editor/store/document-source'
import { contentDigest } from './content-digest'
import type { DocumentFileHandle, DocumentPlatform } from './document-platform'

export const QUIET_WINDOW_MS = 1_000
export const WATCH_DELAY_MS = 500
export const POLL_INTERVAL_MS = 2_000

export class FileWatcher {
  private stop: (() => void) | null = null
  private generation = 0

  constructor(
    private readonly source: DocumentSource,
    private readonly platform: DocumentPlatform,
    private readonly onOutsideChange: () => void,
  ) {}

  startWatchingFile(): void {
    this.stopWatchingFile()
    const generation = this.generation
    const { filePath, fileHandle } = this.source
    if (this.platform.desktop && filePath) this.watchPath(filePath, generation)
    else if (fileHandle) this.poll(fileHandle as DocumentFileHandle, generation)
  }

  stopWatchingFile(): void {
    this.generation++
    this.stop?.()
    this.stop = null
  }

  private outsideWriteQuiet(): boolean {
    return this.platform.now() - this.source.lastWriteTime >= QUIET_WINDOW_MS
  }

  /** Reports the change unless the file holds what the program last wrote; an unreadable file is a change too. */
  private async reportUnlessOwn(read: () => Promise<Uint8Array>, generation: number): Promise<void> {
    const written = this.source.lastWrittenDigest
    const own = written !== null && (await read().then(contentDigest, () => null)) === written
    if (!own && generation === this.generation) this.onOutsideChange()
  }

  private watchPath(path: string, generation: number): void {
    this.platform
      .watch(
        path,
        (event) => {
          if (generation === this.generation && 'modify' in event.type && this.outsideWriteQuiet()) {
            void this.reportUnlessOwn(() => this.platform.readFile(path), generation)
          }
        },
        { delayMs: WATCH_DELAY_MS },
      )
      .then((unwatch) => {
        const stop = () => void unwatch().catch(() => undefined)
        if (generation === this.generation) this.stop = stop
        else stop()
      })
      .catch((error: unknown) => console.warn('[Files] Watching the document file failed:', error))
  }

  private poll(handle: DocumentFileHandle, generation: number): void {
    let known = -1
    const end = () => clearInterval(timer)
    const check = async () => {
      try {
        if (generation !== this.generation || this.source.fileHandle !== handle) return end()
        const file = await handle.getFile()
        const modified = file.lastModified
        if (known >= 0 && modified > known && generation === this.generation && this.outsideWriteQuiet()) {
          await this.reportUnlessOwn(async () => new Uint8Array(await file.arrayBuffer()), generation)
        }
        known = Math.max(known, modified)
      } catch {
        end()
      }
    }
    const timer = setInterval(() => void check(), POLL_INTERVAL_MS)
    void check()
    this.stop = end
  }
}
