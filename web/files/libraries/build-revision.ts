// A revision from a document: copies of the chosen components and everything they depend on, on
// one internal page of a new graph, with the manifest that names and hashes them.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { canonicalJson, sha256Hex } from './canonical-json'
import { copyClosure, definitionClosure, isDefinition } from './copy-definitions'
import { assetContentHash } from './content-hash'
import { validateAssetKey, validateLibraryId } from './library-ids'
import type { LibraryAsset, LibraryManifest, LibraryRevision, PublishInput } from './library-types'

export const DEFINITIONS_PAGE_NAME = 'Library definitions'

/** The id that names a revision: a digest of its library, predecessor and assets. */
export function computeRevisionId(libraryId: string, previousRevisionId: string | null, assets: readonly LibraryAsset[]): Promise<string> {
  const hashed = assets.map(({ key, type, name, description, contentHash }) => ({ key, type, name, description, contentHash }))
  return sha256Hex(canonicalJson({ schemaVersion: 1, libraryId, previousRevisionId, assets: hashed }))
}

export async function buildRevision(input: PublishInput): Promise<LibraryRevision> {
  const libraryId = validateLibraryId(input.libraryId)
  const source = input.graph
  const chosen = input.assetNodeIds ? new Set(input.assetNodeIds) : null
  const roots = [...source.getAllNodes()].filter(
    (node) => isDefinition(node) && (!chosen || chosen.has(node.id)) && source.getNode(node.parentId ?? '')?.type !== 'COMPONENT_SET',
  )
  const closure = definitionClosure(source, roots.map((root) => root.id))

  const graph = new SceneGraph()
  const page = graph.getPages()[0] as SceneNode
  graph.updateNode(page.id, { name: DEFINITIONS_PAGE_NAME, internalOnly: true })
  const { copies } = copyClosure(source, closure, graph, page.id)

  const assets: LibraryAsset[] = []
  for (const root of roots) {
    const copy = graph.getNode(copies.get(root.id) as string) as SceneNode
    const key = copy.componentKey ?? copy.sourceLibraryKey ?? copy.publishId ?? root.source?.id ?? null
    if (!key) throw new Error(`Component ${root.name} has no stable library asset key`)
    assets.push({
      key: validateAssetKey(key),
      type: copy.type as LibraryAsset['type'],
      name: copy.name,
      description: copy.symbolDescription ?? '',
      sourceNodeId: copy.id,
      contentHash: await assetContentHash(graph, copy),
    })
  }
  const previousRevisionId = input.previousRevisionId ?? null
  const manifest: LibraryManifest = {
    schemaVersion: 1,
    libraryId,
    name: input.name.trim(),
    revisionId: await computeRevisionId(libraryId, previousRevisionId, assets),
    previousRevisionId,
    publishedAt: input.publishedAt ?? new Date().toISOString(),
    description: (input.description ?? '').trim(),
    assets,
  }
  return { manifest, graph }
}
