// The catalogue's revision source: the local store, or the bucket with the local store as its
// cache and fallback. A revision that fails its integrity checks is never replaced by a cached one.
import type { LibraryRevision, LibrarySummary, PublishInput, RevisionStore } from './library-types'
import type { LocalLibraryStore } from './local-library-store'
import { LibraryRevisionIntegrityError } from './revision-integrity'

export type CatalogSource = 'local' | 'storage'

export class CachingLibrarySource implements RevisionStore {
  private remote: RevisionStore | null = null

  constructor(private readonly local: LocalLibraryStore) {}

  get source(): CatalogSource {
    return this.remote ? 'storage' : 'local'
  }

  useLocal(): void {
    this.remote = null
  }

  useStorage(remote: RevisionStore): void {
    this.remote = remote
  }

  async listLibraries(): Promise<LibrarySummary[]> {
    if (!this.remote) return this.local.listLibraries()
    try {
      return await this.remote.listLibraries()
    } catch (error) {
      console.warn('[Libraries] Remote catalog unavailable, using cached libraries', error)
      return this.local.listLibraries()
    }
  }

  async getRevision(libraryId: string, revisionId?: string): Promise<LibraryRevision> {
    if (!this.remote) return this.local.getRevision(libraryId, revisionId)
    let revision: LibraryRevision
    try {
      revision = await this.remote.getRevision(libraryId, revisionId)
    } catch (error) {
      if (error instanceof LibraryRevisionIntegrityError) throw error
      console.warn('[Libraries] Remote revision unavailable, using cached revision', error)
      return this.local.getRevision(libraryId, revisionId)
    }
    await this.local.cacheRevision(revision, revisionId === undefined)
    return revision
  }

  async publishRevision(input: PublishInput): Promise<LibraryRevision> {
    if (!this.remote) return this.local.publishRevision(input)
    const revision = await this.remote.publishRevision(input)
    await this.local.cacheRevision(revision)
    return revision
  }
}
