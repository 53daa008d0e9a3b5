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

  /** Only a `.fig` source is writable; the identity is kept for every format, so no file opens twice. */
  setDocumentSource(name: string, format: string, handle: FileHandleLike | null = null, path: string | null = null): void {
    this.storageBinding = null
    this.downloadName = format === 'fig' ? name : `${name.replace(/\.[^.]*$/, '')}.fig`
    this.fileHandle = format === 'fig' ? handle : null
    this.filePath = format === 'fig' ? path : null
    this.identity = { handle, path }
  }

  setStorageDocumentSource(binding: StorageBinding, name: string): void {
    this.downloadName = `${name}.fig`
    this.fileHandle = null
    this.filePath = null
    this.identity = { handle: null, path: null }
    this.storageBinding = { ...binding }
  }

  /** True when the document belongs to a file, a cloud canvas or a room. */
  get isBound(): boolean {
    return this.identity.handle !== null || this.identity.path !== null || this.storageBinding !== null || this.roomId !== null
  }
}
