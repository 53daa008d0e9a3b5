import type { SceneGraph } from '../../model/graph/tree/scene-graph'

export interface LibraryAsset {
  key: string
  type: 'COMPONENT' | 'COMPONENT_SET'
  name: string
  description: string
  sourceNodeId: string
  contentHash: string
}

export interface LibraryManifest {
  schemaVersion: 1
  libraryId: string
  name: string
  revisionId: string
  previousRevisionId: string | null
  publishedAt: string
  description: string
  assets: LibraryAsset[]
}

export interface LibraryRevision {
  manifest: LibraryManifest
  graph: SceneGraph
}

export interface LibrarySummary {
  libraryId: string
  name: string
  latestRevisionId: string
  publishedAt: string
  assetCount: number
}

export interface PublishInput {
  libraryId: string
  name: string
  graph: SceneGraph
  assetNodeIds?: readonly string[]
  previousRevisionId?: string | null
  description?: string
  publishedAt?: string
}

export interface RevisionStore {
  listLibraries(): Promise<LibrarySummary[]>
  getRevision(libraryId: string, revisionId?: string): Promise<LibraryRevision>
  publishRevision(input: PublishInput): Promise<LibraryRevision>
}

export const CONFLICT_MESSAGE = 'Library revision conflict: latest revision has changed'

export function summaryOf(revision: LibraryRevision): LibrarySummary {
  const { manifest } = revision
  return {
    libraryId: manifest.libraryId,
    name: manifest.name,
    latestRevisionId: manifest.revisionId,
    publishedAt: manifest.publishedAt,
    assetCount: manifest.assets.length,
  }
}
