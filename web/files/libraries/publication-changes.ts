// Republishing a library from its document: what changed since the published revision, and the
// graph of the next revision, which takes only the chosen changes and keeps the rest as published.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { assignAssetKeys } from './asset-keys'
import { buildRevision } from './build-revision'
import { copyClosure, definitionClosure } from './copy-definitions'
import type { LibraryRevision } from './library-types'
import { diffManifests, type LibraryChange } from './manifest-diff'
import { readPublicationRecord, type PublicationRecord } from './publication-record'

export interface PublicationChanges {
  record: PublicationRecord
  changes: LibraryChange[]
  /** A revision built from the document as it is now. */
  current: LibraryRevision
  published: LibraryRevision
}

export async function discoverPublicationChanges(
  graph: SceneGraph,
  getRevision: (libraryId: string, revisionId: string) => Promise<LibraryRevision>,
): Promise<PublicationChanges | null> {
  const record = readPublicationRecord(graph)
  if (!record) return null
  const published = await getRevision(record.libraryId, record.revisionId)
  assignAssetKeys(graph)
  const current = await buildRevision({ libraryId: record.libraryId, name: record.name, graph, previousRevisionId: record.revisionId })
  return { record, changes: diffManifests(published.manifest, current.manifest), current, published }
}

/** The chosen assets' current definitions (removals left out) plus the published definitions of the others. */
export function republishGraph(discovered: PublicationChanges, selectedAssetKeys: readonly string[]): { graph: SceneGraph; assetNodeIds: string[] } {
  const selected = new Set(selectedAssetKeys)
  const picked = discovered.changes.filter((change) => selected.has(change.asset.key))
  if (picked.length === 0) throw new Error('No library changes selected')
  const removed = new Set(picked.filter((change) => change.kind === 'removed').map((change) => change.asset.key))
  const fromCurrent = discovered.current.manifest.assets.filter((asset) => selected.has(asset.key) && !removed.has(asset.key))
  const fromPublished = discovered.published.manifest.assets.filter((asset) => !selected.has(asset.key))
  const graph = new SceneGraph()
  const page = graph.getPages()[0] as SceneNode
  const assetNodeIds: string[] = []
  for (const [from, assets] of [[discovered.current, fromCurrent], [discovered.published, fromPublished]] as const) {
    const { copies } = copyClosure(from.graph, definitionClosure(from.graph, assets.map((asset) => asset.sourceNodeId)), graph, page.id)
    assetNodeIds.push(...assets.map((asset) => copies.get(asset.sourceNodeId) as string))
  }
  return { graph, assetNodeIds }
}
