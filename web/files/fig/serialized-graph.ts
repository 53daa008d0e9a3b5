import { copyDict, sharedIfEmpty } from '../../model/graph/nodes/dict'
import { STRING_MAP_FIELDS } from '../../model/graph/nodes/key-groups'
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import { SceneGraph, type LibraryState } from '../../model/graph/tree/scene-graph'
import type { Variable, VariableCollection } from '../../model/graph/variables/variable-types'
import type { NodeChange } from './kiwi-records'
import { decodeStoredChanges, getLazyFigImport, registerLazyFigImport, type LazyFigImport } from './lazy-fig-import'
import { nodeFromSparse, sparseNode } from './sparse-fields'

/**
 * A whole graph as plain data that survives structured cloning (maps become lists of pairs). Node
 * records leave out fields that hold their defaults; reading restores them.
 */
export interface SerializedSceneGraph {
  rootId: string
  nodes: [string, NodeChanges][]
  images: [string, Uint8Array][]
  variables: [string, Variable][]
  variableCollections: [string, VariableCollection][]
  activeMode: [string, string][]
  instanceIndex: [string, string[]][]
  figKiwiVersion: number | null
  figSchemaDeflated: Uint8Array | null
  documentColorSpace: 'display-p3' | 'srgb'
  enabledLibraries?: [string, LibraryState][]
  lazyFigImport?: {
    changeMap: [string, NodeChange][]
    guidToNodeId: [string, string][]
    blobs: Uint8Array[]
    populatedRootIds: string[]
    pagePlans: [string, string[]][]
    pageChanges: [string, NodeChange][]
    openPageIds?: string[]
  }
  /** The nodes' structure as the file was opened (`structureKey`) in UTF-8, read by the decode worker. */
  openedStructure?: Uint8Array
}

export function serializeSceneGraph(graph: SceneGraph): SerializedSceneGraph {
  const data = serializeGraphData(graph)
  data.nodes = [...graph.nodes].map(([id, node]) => [id, sparseNode(node)])
  const lazy = getLazyFigImport(graph)
  if (lazy && data.lazyFigImport) {
    data.lazyFigImport.changeMap = [...lazy.changeMap]
    data.lazyFigImport.guidToNodeId = [...lazy.guidToNodeId]
    // Records still held as stored are named by GUID: the transfer form carries no file data.
    decodeStoredChanges(lazy)
    data.lazyFigImport.pagePlans = [...lazy.pagePlans].map(([id, plan]) => [id, plan.filter((entry) => typeof entry === 'string')])
    data.lazyFigImport.pageChanges = [...lazy.pageChanges]
  }
  return data
}

/** Everything of the transfer form but the node records and the lazy import's large maps. */
export function serializeGraphData(graph: SceneGraph): SerializedSceneGraph {
  const lazy = getLazyFigImport(graph)
  return {
    rootId: graph.rootId,
    nodes: [],
    images: [...graph.images],
    variables: [...graph.variables],
    variableCollections: [...graph.variableCollections],
    activeMode: [...graph.activeMode],
    instanceIndex: [...graph.instanceIndex].map(([id, instances]) => [id, [...instances]]),
    figKiwiVersion: graph.figKiwiVersion,
    figSchemaDeflated: graph.figSchemaDeflated,
    documentColorSpace: graph.documentColorSpace,
    enabledLibraries: [...graph.enabledLibraries],
    ...(lazy
      ? {
          lazyFigImport: {
            changeMap: [],
            guidToNodeId: [],
            blobs: lazy.blobs,
            populatedRootIds: [...lazy.populatedRootIds],
            pagePlans: [],
            pageChanges: [],
            openPageIds: [...lazy.openPageIds],
          },
        }
      : {}),
  }
}

/**
 * What every rebuilt node record goes through: keys that came from a file go back into maps
 * without a prototype, and no stored text picture is taken over (pictures are only ever made by our
 * own renderer).
 */
export function finishRebuiltNode(node: SceneNode): SceneNode {
  if (!Array.isArray(node.guides)) node.guides = []
  for (const field of STRING_MAP_FIELDS) {
    const map: unknown = node[field]
    if (typeof map !== 'object' || map === null || Object.getPrototypeOf(map) !== null) node[field] = sharedIfEmpty(copyDict<string>(map))
  }
  node.textPicture = null
  return node
}

/** Full node records from their transfer form; a graph can be read in parts, node list by node list. */
export function rebuildNodes(pairs: [string, NodeChanges][]): SceneNode[] {
  return pairs.map(([id, sparse]) => finishRebuiltNode(nodeFromSparse({ ...sparse, id })))
}

/** A graph holding just the given nodes, to be completed by `restoreGraphData`; no event is emitted. */
export function graphWithNodes(nodes: Iterable<SceneNode>): SceneGraph {
  const graph = new SceneGraph()
  graph.nodes.clear()
  for (const node of nodes) graph.nodes.set(node.id, node)
  return graph
}

/** Lays the rest of the transfer form over a graph that holds its nodes. */
export function restoreGraphData(
  graph: SceneGraph,
  data: SerializedSceneGraph,
  lazyMaps?: Pick<LazyFigImport, 'changeMap' | 'guidToNodeId' | 'pagePlans' | 'pageChanges' | 'encoded'>,
): SceneGraph {
  graph.rootId = data.rootId
  for (const [key, bytes] of data.images) graph.images.set(key, bytes)
  for (const [id, variable] of data.variables) {
    variable.valuesByMode = copyDict(variable.valuesByMode)
    graph.variables.set(id, variable)
  }
  for (const [id, collection] of data.variableCollections) graph.variableCollections.set(id, collection)
  for (const [id, mode] of data.activeMode) graph.activeMode.set(id, mode)
  for (const [id, instances] of data.instanceIndex) graph.instanceIndex.set(id, new Set(instances))
  for (const [id, library] of data.enabledLibraries ?? []) graph.enabledLibraries.set(id, library)
  graph.figKiwiVersion = data.figKiwiVersion
  graph.figSchemaDeflated = data.figSchemaDeflated
  graph.documentColorSpace = data.documentColorSpace
  const lazy = data.lazyFigImport
  if (lazy) {
    const changeMap = lazyMaps?.changeMap ?? new Map()
    const guidToNodeId = lazyMaps?.guidToNodeId ?? new Map()
    for (const [guid, change] of lazy.changeMap) changeMap.set(guid, change)
    for (const [guid, id] of lazy.guidToNodeId) guidToNodeId.set(guid, id)
    const pagePlans = lazyMaps?.pagePlans ?? new Map()
    const pageChanges = lazyMaps?.pageChanges ?? new Map()
    for (const [pageId, plan] of lazy.pagePlans ?? []) pagePlans.set(pageId, plan)
    for (const [guid, change] of lazy.pageChanges ?? []) pageChanges.set(guid, change)
    const populatedRootIds = new Set(lazy.populatedRootIds)
    const openPageIds = lazy.openPageIds ?? []
    registerLazyFigImport(graph, { changeMap, guidToNodeId, blobs: lazy.blobs, populatedRootIds, pagePlans, pageChanges, encoded: lazyMaps?.encoded, openPageIds })
  }
  return graph
}

/** Rebuilds a graph from its transfer form without emitting events. */
export function deserializeSceneGraph(data: SerializedSceneGraph, nodes: SceneNode[] = rebuildNodes(data.nodes)): SceneGraph {
  return restoreGraphData(graphWithNodes(nodes), data)
}
