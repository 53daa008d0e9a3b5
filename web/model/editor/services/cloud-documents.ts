/** A document as the cloud storage lists it. */
export interface StorageDocument {
  id: string
  name: string
  /** ISO 8601 time of the listed revision. */
  updatedAt: string
  /** False when the listing may lag behind the bucket (its times cannot be trusted). */
  metadataAuthoritative: boolean
}

/** The local copy of a cloud document. */
export interface CachedStorageDocument {
  figBytes?: Uint8Array
  /** False while local changes wait for upload. */
  synchronized: boolean
  updatedAt: string
}

/** The active cloud storage as opening documents uses it; the application's S3 storage with its local cache is one. */
export interface CloudDocuments {
  activeProviderId(): string
  readCache(documentId: string): Promise<CachedStorageDocument | undefined>
  download(documentId: string, onProgress: (transferred: number, total: number) => void, signal: AbortSignal): Promise<Uint8Array>
  writeCache(documentId: string, figBytes: Uint8Array, name: string, updatedAt: string): Promise<void>
  /** Puts the document at the head of the recent documents. */
  markRecent(document: StorageDocument): void
}
