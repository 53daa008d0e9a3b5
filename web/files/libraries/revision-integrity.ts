// A revision read from a bucket is trusted only when its limits hold and its hashes and id can be
// recomputed from what it holds.
import { insertOutsideImages } from '../../model/graph/copying/outside-input'
import { DEFAULT_INPUT_LIMITS } from '../../model/graph/copying/outside-values'
import { computeRevisionId } from './build-revision'
import { assetContentHash } from './content-hash'
import type { LibraryRevision } from './library-types'
import { decodeRevision } from './revision-serial'

export const MAX_REVISION_BYTES = 50 * 1024 * 1024
const MAX_NODES = 50_000
const MAX_IMAGES = 500

export class LibraryRevisionIntegrityError extends Error {
  override readonly name = 'LibraryRevisionIntegrityError'
}

function fail(message: string): never {
  throw new LibraryRevisionIntegrityError(message)
}

/** Decodes and checks a revision object; every violation raises `LibraryRevisionIntegrityError`. */
export async function readVerifiedRevision(bytes: Uint8Array): Promise<LibraryRevision> {
  if (bytes.byteLength > MAX_REVISION_BYTES) fail('Component library exceeds serialized revision byte limit')
  let decoded
  try {
    decoded = decodeRevision(bytes, MAX_NODES)
  } catch (error) {
    fail(error instanceof Error ? error.message : 'Invalid component library revision')
  }
  const { revision, imageEntries } = decoded
  if (imageEntries.length > MAX_IMAGES) fail('Component library exceeds image limit')
  const refused = await insertOutsideImages(revision.graph, imageEntries, { ...DEFAULT_INPUT_LIMITS, maxBytes: MAX_REVISION_BYTES })
  if (refused.length > 0) fail('Component library exceeds image byte limit')
  const seen = new Set<string>()
  for (const asset of revision.manifest.assets) {
    if (seen.has(asset.key)) fail(`Duplicate component library asset key: ${asset.key}`)
    seen.add(asset.key)
    const node = revision.graph.getNode(asset.sourceNodeId)
    if (!node) fail('Component library asset source is missing')
    if (node.type !== asset.type) fail(`Component library asset type mismatch: ${asset.key}`)
    if ((await assetContentHash(revision.graph, node)) !== asset.contentHash) fail(`Component library content hash mismatch: ${asset.key}`)
  }
  const { libraryId, previousRevisionId, assets, revisionId } = revision.manifest
  if ((await computeRevisionId(libraryId, previousRevisionId, assets)) !== revisionId) fail('Component library revision hash mismatch')
  return revision
}
