/** A browser file handle, compared by identity or by the browser's own same-entry test. */
export interface FileHandleLike {
  isSameEntry?(other: FileHandleLike): Promise<boolean>
}

/** What a document was opened from; one with neither handle nor path is never matched. */
export interface SourceIdentity {
  handle: FileHandleLike | null
  path: string | null
}

/** The cloud canvas a document belongs to. */
export interface StorageBinding {
  providerId: string
  documentId: string
}

const WEB_ADDRESS = /^[a-z][a-z\d+.-]*:\/\//i

/** Where a store's document came from and what it is bound to. */
export class DocumentSource {
  identity: SourceIdentity = { handle: null, path: null }
  /** The writable `.fig` file on the desktop. */
  filePath: string | null = null
  fileHandle: FileHandleLike | null = null
  storageBinding: StorageBinding | null = null
  /** The collaboration room the document is shared in. */
  roomId: string | null = null
  /** The name a save falls back to downloading under: a non-`.fig` source's name with `.fig`. */
  downloadName: string | null = null
  /** Opened from a web address: Save asks where instead of downloading. */
  openedFromAddress = false
  /** When the program last began writing the file (ms since the epoch): its own writes are no outside change. */
  lastWriteTime = 0
  /** The fingerprint of what the program last wrote: a late notice of that write is no outside change either. */
  lastWrittenDigest: string | null = null

  /**
   * Only a local `.fig` source is writable; the identity is kept for every format, so no file opens
   * twice. A web address is the identity alone: such a document is saved where the user says.
   */
  setDocumentSource(name: string, format: string, handle: FileHandleLike | null = null, path: string | null = null): void {
    this.storageBinding = null
    this.openedFromAddress = path !== null && WEB_ADDRESS.test(path)
    this.downloadName = format === 'fig' ? name : `${name.replace(/\.[^.]*$/, '')}.fig`
    this.fileHandle = format === 'fig' ? handle : null
    this.filePath = format === 'fig' && !this.openedFromAddress ? path : null
    this.identity = { handle, path }
  }

  setStorageDocumentSource(binding: StorageBinding, name: string): void {
    this.openedFromAddress = false
    this.downloadName = `${name}.fig`
    this.fileHandle = null
    this.filePath = null
    this.identity = { handle: null, path: null }
    this.storageBinding = { ...binding }
  }

  /** The next save writes to the path; nothing is opened from it, so the identity stays. */
  setPlannedFilePath(path: string): void {
    this.storageBinding = null
    this.fileHandle = null
    this.filePath = path
    this.downloadName = path.split(/[/\\]/).filter(Boolean).pop() ?? 'Untitled.fig'
  }

  /** A Save As target: the one writable file from now on. */
  setSaveTarget(target: { path: string } | { handle: FileHandleLike }): void {
    this.storageBinding = null
    this.filePath = 'path' in target ? target.path : null
    this.fileHandle = 'handle' in target ? target.handle : null
  }

  /** A file, a file handle or a cloud canvas takes saves. */
  get hasWritableSource(): boolean {
    return this.fileHandle !== null || this.filePath !== null || this.storageBinding !== null
  }

  /** True when the document belongs to a file, a cloud canvas or a room. */
  get isBound(): boolean {
    return this.identity.handle !== null || this.identity.path !== null || this.storageBinding !== null || this.roomId !== null
  }
}
