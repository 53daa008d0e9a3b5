// Library definitions inside a document: read-only copies on a hidden page, marked with the
// library, asset and revision they came from, so that one revision's asset is copied only once.
import { inVariantOrder, variantsOf } from '../../model/editor/components/variant-sets'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { copyClosure, definitionClosure } from './copy-definitions'
import { validateAssetKey, validateLibraryId, validateRevisionId } from './library-ids'
import type { LibraryRevision } from './library-types'

export const LIBRARY_DEFINITIONS_PAGE = 'Brivel Design library definitions'

export interface MaterializedAsset {
  componentId: string
  componentSetId?: string
  pageId: string
  created: boolean
  /** The top nodes this call copied into the document. */
  createdIds: string[]
}

/** The components an asset's instances may show: the definition, or its set's variants in variant order. */
export function definitionComponents(graph: SceneGraph, node: SceneNode): SceneNode[] {
  return node.type === 'COMPONENT' ? [node] : inVariantOrder(variantsOf(graph, node.id))
}

export function findMaterialized(graph: SceneGraph, libraryId: string, assetKey: string, revisionId: string): SceneNode | undefined {
  for (const node of graph.getAllNodes()) {
    const identity = node.librarySource?.identity
    if (identity?.libraryId === libraryId && identity.assetKey === assetKey && identity.revisionId === revisionId) return node
  }
  return undefined
}

function definitionsPage(graph: SceneGraph): SceneNode {
  const page = graph.getPages(true).find((candidate) => candidate.internalOnly && candidate.name === LIBRARY_DEFINITIONS_PAGE)
  if (page) return page
  const created = graph.addPage(LIBRARY_DEFINITIONS_PAGE)
  graph.updateNode(created.id, { internalOnly: true, visible: false, locked: true })
  return created
}

function pageOf(graph: SceneGraph, node: SceneNode): string {
  let current: SceneNode | undefined = node
  while (current && current.type !== 'CANVAS') current = graph.getNode(current.parentId ?? '')
  return current?.id ?? ''
}

function answer(graph: SceneGraph, node: SceneNode, key: string, created: boolean, createdIds: string[]): MaterializedAsset {
  const [component] = definitionComponents(graph, node)
  if (!component) throw new Error(`${created ? 'Library asset' : 'Materialized asset'} has no component: ${key}`)
  return { componentId: component.id, componentSetId: node.type === 'COMPONENT_SET' ? node.id : undefined, pageId: pageOf(graph, node), created, createdIds }
}

/** Pins the library at the revision and answers the asset's component, copying it in on first use. */
export function materializeAsset(graph: SceneGraph, revision: LibraryRevision, assetKey: string): MaterializedAsset {
  const libraryId = validateLibraryId(revision.manifest.libraryId)
  const revisionId = validateRevisionId(revision.manifest.revisionId)
  validateAssetKey(assetKey)
  graph.enabledLibraries.set(libraryId, { libraryId, revisionId, enabled: true })
  const existing = findMaterialized(graph, libraryId, assetKey, revisionId)
  if (existing) return answer(graph, existing, assetKey, false, [])

  const asset = revision.manifest.assets.find((entry) => entry.key === assetKey)
  if (!asset) throw new Error(`Library asset not found: ${libraryId}\u0000${assetKey}`)
  const source = revision.graph
  const page = definitionsPage(graph)
  const { copies, topIds } = copyClosure(source, definitionClosure(source, [asset.sourceNodeId]), graph, page.id)
  const keyBySource = new Map(revision.manifest.assets.map((entry) => [entry.sourceNodeId, entry.key]))
  for (const [from, to] of copies) {
    const copy = graph.getNode(to) as SceneNode
    const key = keyBySource.get(from) ?? copy.componentKey ?? copy.sourceLibraryKey ?? copy.publishId
    const isTop = topIds.includes(to)
    if (!key || (!isTop && copy.type !== 'COMPONENT' && copy.type !== 'COMPONENT_SET')) continue
    graph.updateNode(to, { locked: true, librarySource: { identity: { libraryId, assetKey: key, revisionId }, sourceNodeId: from, readOnly: true } })
  }
  const copied = graph.getNode(copies.get(asset.sourceNodeId) ?? '')
  if (!copied) throw new Error(`Failed to materialize library asset: ${assetKey}`)
  return answer(graph, copied, assetKey, true, topIds)
}
