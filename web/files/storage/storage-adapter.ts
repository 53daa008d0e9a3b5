// What the application asks of a storage provider.
import type { ByteProgress, ListedObject, PutOptions } from './s3-objects'

export interface ListedDocument {
  id: string
  name: string
  updatedAt: string
  /** True when the name and time came from the document's own metadata (or the local cache). */
  metadataAuthoritative: boolean
}

export interface DocumentMetadata {
  name: string
  updatedAt: string
}

export interface ConnectionTestResult {
  ok: boolean
  message: string
  isCORSFailure: boolean
  corsApplied: false
  corsError: null
}

export interface LibraryObjects {
  getObject(key: string): Promise<Uint8Array | null>
  getObjectValue(key: string): Promise<{ bytes: Uint8Array | null; etag: string | null }>
  putObject(key: string, bytes: Uint8Array, contentType: string, conditions?: Pick<PutOptions, 'ifMatch' | 'ifNoneMatch'>): Promise<void>
  listObjects(prefix: string): Promise<(Omit<ListedObject, 'lastModified'> & { etag: null })[]>
}

export interface StorageAdapter {
  testConnection(): Promise<ConnectionTestResult>
  listDocuments(): Promise<ListedDocument[]>
  /** The document's bytes and the entity tag of the stored object. */
  getDocument(id: string, progress?: ByteProgress, signal?: AbortSignal): Promise<{ bytes: Uint8Array; etag: string | null }>
  /** Answers the entity tag of the stored `.fig`, which its metadata records too. */
  putDocument(id: string, bytes: Uint8Array, meta: DocumentMetadata, progress?: ByteProgress): Promise<string | null>
  deleteDocument(id: string): Promise<void>
  putThumbnail(id: string, png: Uint8Array): Promise<void>
  getThumbnail(id: string): Promise<Uint8Array | null>
  libraryObjects: LibraryObjects
}
