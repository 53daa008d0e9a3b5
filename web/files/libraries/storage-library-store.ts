// Libraries in a bucket. A manifest names each library's latest revision; publishing moves it only
// with a conditional write against the manifest that was read, so concurrent publishers conflict.
import type { LibraryObjects } from '../storage/storage-adapter'
import { decodeTypedJson } from '../storage/typed-json'
import { buildRevision } from './build-revision'
import { validateLibraryId, validateRevisionId } from './library-ids'
import { CONFLICT_MESSAGE, summaryOf, type LibraryRevision, type LibrarySummary, type PublishInput, type RevisionStore } from './library-types'
import { MAX_REVISION_BYTES, readVerifiedRevision } from './revision-integrity'
import { serializeRevision } from './revision-serial'

export const LIBRARIES_PREFIX = 'brivel-design/libraries'
const manifestKey = (libraryId: string) => `${LIBRARIES_PREFIX}/${validateLibraryId(libraryId)}/manifest.json`
const revisionKey = (libraryId: string, revisionId: string) =>
  `${LIBRARIES_PREFIX}/${validateLibraryId(libraryId)}/revisions/${validateRevisionId(revisionId)}.json`
const encode = (text: string) => new TextEncoder().encode(text)

function readSummary(bytes: Uint8Array): LibrarySummary {
  let value: unknown
  try {
    value = decodeTypedJson(new TextDecoder().decode(bytes))
  } catch {
    throw new Error('Invalid component library manifest')
  }
  const summary = ((value ?? {}) as Record<string, unknown>).summary as Record<string, unknown> | undefined
  const texts = ['libraryId', 'name', 'latestRevisionId', 'publishedAt'] as const
  const valid =
    ((value ?? {}) as Record<string, unknown>).schemaVersion === 1 &&
    typeof summary === 'object' &&
    summary !== null &&
    texts.every((key) => typeof summary[key] === 'string') &&
    Number.isSafeInteger(summary.assetCount) &&
    (summary.assetCount as number) >= 0
  if (!valid) throw new Error('Invalid component library manifest')
  return {
    libraryId: summary.libraryId as string,
    name: summary.name as string,
    latestRevisionId: summary.latestRevisionId as string,
    publishedAt: summary.publishedAt as string,
    assetCount: summary.assetCount as number,
  }
}

export class StorageLibraryStore implements RevisionStore {
  constructor(private readonly objects: LibraryObjects) {}

  async listLibraries(): Promise<LibrarySummary[]> {
    const keys = (await this.objects.listObjects(`${LIBRARIES_PREFIX}/`)).map((object) => object.key).filter((key) => key.endsWith('/manifest.json'))
    const summaries = await Promise.all(
      keys.map(async (key) => {
        const bytes = await this.objects.getObject(key)
        return bytes ? readSummary(bytes) : null
      }),
    )
    return summaries.filter((summary): summary is LibrarySummary => summary !== null).sort((a, b) => a.name.localeCompare(b.name))
  }

  async getRevision(libraryId: string, revisionId?: string): Promise<LibraryRevision> {
    let wanted = revisionId
    if (wanted === undefined) {
      const manifest = await this.objects.getObject(manifestKey(libraryId))
      if (!manifest) throw new Error(`Library not found: ${libraryId}`)
      wanted = readSummary(manifest).latestRevisionId
    }
    const bytes = await this.objects.getObject(revisionKey(libraryId, wanted))
    if (!bytes) throw new Error(`Library revision not found: ${libraryId}/${wanted}`)
    if (bytes.byteLength > MAX_REVISION_BYTES) throw new Error('Component library revision exceeds size limit')
    const revision = await readVerifiedRevision(bytes)
    if (revision.manifest.libraryId !== libraryId || revision.manifest.revisionId !== wanted) throw new Error('Library revision identity mismatch')
    return revision
  }

  async publishRevision(input: PublishInput): Promise<LibraryRevision> {
    const current = await this.objects.getObjectValue(manifestKey(input.libraryId))
    const latest = current.bytes ? readSummary(current.bytes).latestRevisionId : null
    if ((input.previousRevisionId ?? null) !== latest) throw new Error(CONFLICT_MESSAGE)
    if (current.bytes && !current.etag) throw new Error('Storage provider does not support conditional library publication')
    const revision = await buildRevision(input)
    const { manifest } = revision
    await this.objects.putObject(revisionKey(manifest.libraryId, manifest.revisionId), encode(serializeRevision(revision)), 'application/json')
    const summary = summaryOf(revision)
    const condition = current.etag ? { ifMatch: current.etag } : { ifNoneMatch: '*' }
    await this.objects.putObject(manifestKey(manifest.libraryId), encode(JSON.stringify({ schemaVersion: 1, summary })), 'application/json', condition)
    return revision
  }
}
