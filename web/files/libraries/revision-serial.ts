// Revisions as bucket objects. Reading one back treats it as outside input: node fields pass the
// sanitiser, structure is rebuilt only from ids that form a tree, and images must match their keys.
import { sanitizeNodeFields } from '../../model/graph/copying/outside-input'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { decodeTypedJson, encodeTypedJson } from '../storage/typed-json'
import { validateLibraryId, validateRevisionId } from './library-ids'
import type { LibraryAsset, LibraryManifest, LibraryRevision } from './library-types'
import { readRevisionVariables } from './revision-variables'

const NODE_ID = /^\d+:\d+$/

export function serializeRevision(revision: LibraryRevision): string {
  const { graph } = revision
  return encodeTypedJson({
    manifest: revision.manifest,
    graph: {
      rootId: graph.rootId,
      nodes: [...graph.nodes],
      images: [...graph.images],
      variables: [...graph.variables],
      variableCollections: [...graph.variableCollections],
      activeMode: [...graph.activeMode],
      documentColorSpace: graph.documentColorSpace,
    },
  })
}

const text = (value: unknown) => (typeof value === 'string' ? value : null)

function readManifest(value: unknown): LibraryManifest {
  const record = (value ?? {}) as Record<string, unknown>
  const assets = Array.isArray(record.assets) ? record.assets : null
  const previous = record.previousRevisionId
  if (record.schemaVersion !== 1 || !assets || (previous !== null && typeof previous !== 'string')) throw new Error('Invalid component library manifest')
  return {
    schemaVersion: 1,
    libraryId: validateLibraryId(text(record.libraryId) ?? ''),
    name: text(record.name) ?? '',
    revisionId: validateRevisionId(text(record.revisionId) ?? ''),
    previousRevisionId: previous === null ? null : validateRevisionId(previous),
    publishedAt: text(record.publishedAt) ?? '',
    description: text(record.description) ?? '',
    assets: assets.map((entry) => {
      const asset = (entry ?? {}) as Record<string, unknown>
      return {
        key: text(asset.key) ?? '',
        type: asset.type === 'COMPONENT_SET' ? 'COMPONENT_SET' : 'COMPONENT',
        name: text(asset.name) ?? '',
        description: text(asset.description) ?? '',
        sourceNodeId: text(asset.sourceNodeId) ?? '',
        contentHash: text(asset.contentHash) ?? '',
      } satisfies LibraryAsset
    }),
  }
}

/** Rebuilds the revision's tree from its root down; nodes off that tree are left out. */
function readGraph(value: unknown, maxNodes: number): SceneGraph {
  const record = (value ?? {}) as Record<string, unknown>
  const entries = Array.isArray(record.nodes) ? record.nodes : []
  if (entries.length > maxNodes) throw new Error('Component library exceeds node limit')
  const records = new Map<string, Record<string, unknown>>()
  for (const entry of entries) {
    if (Array.isArray(entry) && typeof entry[0] === 'string' && NODE_ID.test(entry[0]) && entry[1] && typeof entry[1] === 'object') {
      records.set(entry[0], entry[1] as Record<string, unknown>)
    }
  }
  const graph = new SceneGraph()
  const rootId = text(record.rootId)
  for (const page of graph.getPages(true)) graph.deleteNode(page.id)
  const root = rootId ? records.get(rootId) : undefined
  const stack = (Array.isArray(root?.childIds) ? root.childIds : []).map((id) => ({ id: id as unknown, parentId: graph.rootId })).reverse()
  while (stack.length > 0) {
    const { id, parentId } = stack.pop() as { id: unknown; parentId: string }
    const outside = typeof id === 'string' ? records.get(id) : undefined
    if (!outside || graph.isIdInUse(id as string)) continue
    const fields = sanitizeNodeFields(outside)
    if (!fields.type) continue
    graph.createNodeWithId(id as string, fields.type, parentId, fields)
    const children = Array.isArray(outside.childIds) ? outside.childIds : []
    for (let k = children.length - 1; k >= 0; k--) stack.push({ id: children[k], parentId: id as string })
  }
  for (const node of graph.getAllNodes()) {
    if (node.componentId && !graph.getNode(node.componentId)) graph.updateNode(node.id, { componentId: null } as Partial<SceneNode>)
  }
  if (record.documentColorSpace === 'srgb') graph.documentColorSpace = 'srgb'
  readRevisionVariables(graph, record)
  return graph
}

export interface DecodedRevision {
  revision: LibraryRevision
  imageEntries: unknown[]
}

/** Decodes a bucket object; throws on anything that is not a revision. */
export function decodeRevision(bytes: Uint8Array, maxNodes: number): DecodedRevision {
  let value: unknown
  try {
    value = decodeTypedJson(new TextDecoder().decode(bytes))
  } catch {
    throw new Error('Invalid component library revision')
  }
  const record = (value ?? {}) as Record<string, unknown>
  const manifest = readManifest(record.manifest)
  const graphRecord = (record.graph ?? {}) as Record<string, unknown>
  return {
    revision: { manifest, graph: readGraph(graphRecord, maxNodes) },
    imageEntries: Array.isArray(graphRecord.images) ? graphRecord.images : [],
  }
}
