// Saving a tab's document as a whole `.fig` file: back to its file, handle or cloud canvas; as a
// download when it came from elsewhere; or to a new target the user picks.
import type { EditorStore, SaveMark } from '../../model/editor/store/editor-store'
import type { DocumentFileHandle, DocumentPlatform } from './document-platform'
import type { DocumentNotices } from './document-notices'
import { isAbortError } from '../is-abort-error'
import { contentDigest } from './content-digest'

export const FIG_MIME_TYPE = 'application/octet-stream'
export const NO_SAVE_TARGET = 'The document has no file to save to'

/** Stores the bytes as the cloud canvas's new local revision and queues its upload. */
export type CloudRevisionWriter = (binding: { providerId: string; documentId: string }, bytes: Uint8Array, name: string) => Promise<void>

export interface SaveControllerDeps {
  platform: DocumentPlatform
  notices: DocumentNotices
  encode(store: EditorStore): Promise<Uint8Array>
  /** The version reached a writable source or a finished download (recovery drops its snapshot). */
  protect(version: number): Promise<void>
  startWatching(): void
  writeCloudRevision?: CloudRevisionWriter
}

const lastSegment = (path: string) => path.split(/[/\\]/).filter(Boolean).pop() ?? ''
const withoutFig = (name: string) => name.replace(/\.fig$/i, '') || 'Untitled'

export class SaveController {
  constructor(
    private readonly store: EditorStore,
    private readonly deps: SaveControllerDeps,
  ) {}

  /** Resolves true when the document reached its target; a save with nowhere to go rejects. */
  async saveFigFile(): Promise<boolean> {
    const source = this.store.documentSource
    if (source.hasWritableSource) {
      const mark = this.store.captureSaveMark()
      const bytes = await this.deps.encode(this.store)
      if (!(await this.writeFile(bytes, mark))) throw new Error(NO_SAVE_TARGET)
      if (!source.storageBinding) source.identity = { handle: source.fileHandle, path: source.filePath }
      return true
    }
    if (source.downloadName && !source.openedFromAddress) {
      const mark = this.store.captureSaveMark()
      return this.download(await this.deps.encode(this.store), source.downloadName, mark)
    }
    return this.saveFigFileAs()
  }

  async saveFigFileAs(): Promise<boolean> {
    const mark = this.store.captureSaveMark()
    const bytes = await this.deps.encode(this.store)
    const { platform } = this.deps
    if (platform.desktop) {
      const path = await platform.saveDialog({ defaultPath: 'Untitled.fig', filters: [{ name: 'Figma file', extensions: ['fig'] }] })
      if (!path) return false
      return this.writeToNewTarget(bytes, mark, { path }, lastSegment(path))
    }
    if (platform.showSaveFilePicker) {
      let handle: DocumentFileHandle
      try {
        handle = await platform.showSaveFilePicker({
          suggestedName: 'Untitled.fig',
          types: [{ description: 'Figma file', accept: { [FIG_MIME_TYPE]: ['.fig'] } }],
        })
      } catch (error) {
        if (isAbortError(error)) return false
        throw error
      }
      return this.writeToNewTarget(bytes, mark, { handle }, handle.name)
    }
    const name = this.deps.notices.promptSaveAsName(this.store.documentSource.downloadName ?? 'Untitled.fig')
    if (!name) return false
    this.store.documentSource.storageBinding = null
    this.store.documentSource.downloadName = name
    this.store.state.documentName = withoutFig(name)
    return this.download(bytes, name, mark)
  }

  /**
   * Writes the bytes to the document's writable source; false when it has none. The write time is
   * stamped before and after, so the watcher's quiet window also covers a long write.
   */
  async writeFile(bytes: Uint8Array, mark: SaveMark = this.store.captureSaveMark()): Promise<boolean> {
    const source = this.store.documentSource
    const { platform } = this.deps
    const binding = source.storageBinding
    const path = platform.desktop ? source.filePath : null
    const handle = source.fileHandle as DocumentFileHandle | null
    if (!binding && !path && !handle) return false
    source.lastWrittenDigest = contentDigest(bytes)
    source.lastWriteTime = platform.now()
    try {
      if (binding) {
        if (!this.deps.writeCloudRevision) throw new Error('Cloud storage is not available')
        await this.deps.writeCloudRevision(binding, bytes, this.store.state.documentName || 'Untitled')
      } else if (path) {
        await platform.writeFile(path, bytes)
      } else if (handle) {
        const writable = await handle.createWritable()
        await writable.write(bytes)
        await writable.close()
      }
    } finally {
      source.lastWriteTime = platform.now()
    }
    this.store.markSaved(mark)
    await this.deps.protect(mark.version).catch((error: unknown) => console.warn('[Recovery] Cleanup after document write failed:', error))
    return true
  }

  private async writeToNewTarget(bytes: Uint8Array, mark: SaveMark, target: { path: string } | { handle: DocumentFileHandle }, name: string): Promise<boolean> {
    const source = this.store.documentSource
    source.setSaveTarget(target)
    this.store.state.documentName = withoutFig(name)
    if (!(await this.writeFile(bytes, mark))) return false
    source.identity = 'path' in target ? { handle: null, path: target.path } : { handle: target.handle, path: null }
    this.deps.startWatching()
    return true
  }

  /** Only a finished download counts as saved. */
  private async download(bytes: Uint8Array, name: string, mark: SaveMark): Promise<boolean> {
    if (!(await this.deps.platform.download(bytes, name, FIG_MIME_TYPE))) return false
    this.store.markSaved(mark)
    await this.deps.protect(mark.version).catch((error: unknown) => console.warn('[Recovery] Cleanup after download failed:', error))
    return true
  }
}
