// What changed between two revisions of one library, asset by asset.
import type { LibraryAsset, LibraryManifest } from './library-types'

export interface LibraryChange {
  kind: 'added' | 'modified' | 'renamed' | 'removed'
  asset: LibraryAsset
  previous?: LibraryAsset
}

export interface LibraryUpdate {
  libraryId: string
  currentRevisionId: string
  latestRevisionId: string
  changes: LibraryChange[]
}

export function diffManifests(previous: LibraryManifest, next: LibraryManifest): LibraryChange[] {
  if (previous.libraryId !== next.libraryId) throw new Error('Cannot diff manifests from different libraries')
  const old = new Map(previous.assets.map((asset) => [asset.key, asset]))
  const changes: LibraryChange[] = []
  for (const asset of next.assets) {
    const before = old.get(asset.key)
    if (!before) changes.push({ kind: 'added', asset })
    else if (before.contentHash !== asset.contentHash) changes.push({ kind: 'modified', asset, previous: before })
    else if (before.name !== asset.name || before.description !== asset.description) changes.push({ kind: 'renamed', asset, previous: before })
  }
  const kept = new Set(next.assets.map((asset) => asset.key))
  for (const asset of previous.assets) if (!kept.has(asset.key)) changes.push({ kind: 'removed', asset })
  return changes
}

/** None when both name the same revision. */
export function compareRevisions(current: LibraryManifest, latest: LibraryManifest): LibraryUpdate | null {
  if (current.libraryId !== latest.libraryId) throw new Error('Cannot compare revisions from different libraries')
  if (current.revisionId === latest.revisionId) return null
  return { libraryId: current.libraryId, currentRevisionId: current.revisionId, latestRevisionId: latest.revisionId, changes: diffManifests(current, latest) }
}
