import { copyDict } from '../../model/graph/nodes/dict'
import { STRING_MAP_FIELDS } from '../../model/graph/nodes/key-groups'
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import { SceneGraph, type LibraryState } from '../../model/graph/tree/scene-graph'
import type { Variable, VariableCollection } from '../../model/graph/variables/variable-types'
import type { NodeChange } from './kiwi-records'
import { getLazyFigImport, registerLazyFigImport } from './lazy-fig-import'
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
  }
}

export function serializeSceneGraph(graph: SceneGraph): SerializedSceneGraph {
  const lazy = getLazyFigImport(graph)
  return {
    rootId: graph.rootId,
    nodes: [...graph.nodes].map(([id, node]) => [id, sparseNode(node)]),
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
            changeMap: [...lazy.changeMap],
            guidToNodeId: [...lazy.guidToNodeId],
            blobs: lazy.blobs,
            populatedRootIds: [...lazy.populatedRootIds],
          },
        }
      : {}),
  }
}

/** Full node records from their transfer form; a graph can be read in parts, node list by node list. */
export function rebuildNodes(pairs: [string, NodeChanges][]): SceneNode[] {
  return pairs.map(([id, sparse]) => {
    const node = nodeFromSparse({ ...sparse, id })
    if (!Array.isArray(node.guides)) node.guides = []
    for (const field of STRING_MAP_FIELDS) node[field] = copyDict<string>(node[field])
    node.textPicture = null
    return node
  })
}

/**
 * Rebuilds a graph from its transfer form without emitting events. Keys that came from a file go
 * back into maps without a prototype, and no stored text picture is taken over: pictures are only
 * ever made by our own renderer.
 */
export function deserializeSceneGraph(data: SerializedSceneGraph, nodes: SceneNode[] = rebuildNodes(data.nodes)): SceneGraph {
  const graph = new SceneGraph()
  graph.nodes.clear()
  for (const node of nodes) graph.nodes.set(node.id, node)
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
    registerLazyFigImport(graph, {
      changeMap: new Map(lazy.changeMap),
      guidToNodeId: new Map(lazy.guidToNodeId),
      blobs: lazy.blobs,
      populatedRootIds: new Set(lazy.populatedRootIds),
    })
  }
  return graph
}
