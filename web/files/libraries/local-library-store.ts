// Libraries kept in the page's own database: every revision published or read here, and the latest
// summary of each library. Publishing checks the latest revision and writes in one transaction.
import { insertOutsideImages } from '../../model/graph/copying/outside-input'
import { DEFAULT_INPUT_LIMITS } from '../../model/graph/copying/outside-values'
import { openRecordDatabase, type RecordDatabase, type StoreDefinition } from '../../platform/storage/record-database'
import { buildRevision } from './build-revision'
import { CONFLICT_MESSAGE, summaryOf, type LibraryRevision, type LibrarySummary, type PublishInput, type RevisionStore } from './library-types'
import { MAX_REVISION_BYTES } from './revision-integrity'
import { decodeRevision, serializeRevision } from './revision-serial'

export const LIBRARY_DATABASE = 'brivel-design-libraries'
export const LIBRARY_STORES: readonly StoreDefinition[] = [{ name: 'revisions', keyPath: ['libraryId', 'revisionId'] }, { name: 'latest' }]

interface RevisionRecord {
  libraryId: string
  revisionId: string
  revision: string
}

export class LocalLibraryStore implements RevisionStore {
  constructor(private readonly db: RecordDatabase) {}

  static async open(): Promise<LocalLibraryStore> {
    return new LocalLibraryStore(await openRecordDatabase(LIBRARY_DATABASE, LIBRARY_STORES, '[Libraries] IndexedDB library store unavailable, using memory:'))
  }

  async listLibraries(): Promise<LibrarySummary[]> {
    return (await this.db.transaction(['latest'], (t) => t.latest!.getAll())) as LibrarySummary[]
  }

  async getRevision(libraryId: string, revisionId?: string): Promise<LibraryRevision> {
    const record = (await this.db.transaction(['revisions', 'latest'], async (t) => {
      const wanted = revisionId ?? ((await t.latest!.get(libraryId)) as LibrarySummary | undefined)?.latestRevisionId
      return wanted ? t.revisions!.get([libraryId, wanted]) : undefined
    })) as RevisionRecord | undefined
    if (!record) throw new Error(`Library revision not found: ${libraryId}/${revisionId ?? 'latest'}`)
    const { revision, imageEntries } = decodeRevision(new TextEncoder().encode(record.revision), Number.MAX_SAFE_INTEGER)
    await insertOutsideImages(revision.graph, imageEntries, { ...DEFAULT_INPUT_LIMITS, maxBytes: MAX_REVISION_BYTES })
    return revision
  }

  async publishRevision(input: PublishInput): Promise<LibraryRevision> {
    const revision = await buildRevision(input)
    const text = serializeRevision(revision)
    await this.db.transaction(['revisions', 'latest'], async (t) => {
      const latest = (await t.latest!.get(revision.manifest.libraryId)) as LibrarySummary | undefined
      if ((input.previousRevisionId ?? null) !== (latest?.latestRevisionId ?? null)) throw new Error(CONFLICT_MESSAGE)
      await this.put(t, revision, text, true)
    })
    return revision
  }

  /** Stores a revision read elsewhere; `setLatest` also makes it the library's latest. */
  async cacheRevision(revision: LibraryRevision, setLatest = true): Promise<void> {
    const text = serializeRevision(revision)
    await this.db.transaction(['revisions', 'latest'], (t) => this.put(t, revision, text, setLatest))
  }

  private async put(t: Parameters<Parameters<RecordDatabase['transaction']>[1]>[0], revision: LibraryRevision, text: string, setLatest: boolean) {
    const { libraryId, revisionId } = revision.manifest
    await t.revisions!.put({ libraryId, revisionId, revision: text } satisfies RevisionRecord)
    if (setLatest) await t.latest!.put(summaryOf(revision), libraryId)
  }
}
