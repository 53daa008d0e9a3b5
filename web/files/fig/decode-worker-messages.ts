import type { FigPageManifestEntry } from './page-manifest'
import type { SerializedSceneGraph } from './serialized-graph'

export interface OpenMessage {
  type: 'open'
  originalBuffer: ArrayBuffer
  archiveBuffer: ArrayBuffer
  options: { populate?: 'first-page' | 'none' }
  port: MessagePort
}

export type PageToWorker =
  | { type: 'original-archive'; requestId: string }
  | { type: 'dispose' }
  | { type: 'cancel' }

/**
 * A large graph reaches the page in parts (node records, node changes, GUID links) ahead of the `graph`
 * message, so that no single message keeps the page thread busy for long.
 */
export interface GraphPart {
  type: 'graph-part'
  nodes?: SerializedSceneGraph['nodes']
  changes?: NonNullable<SerializedSceneGraph['lazyFigImport']>['changeMap']
  guids?: NonNullable<SerializedSceneGraph['lazyFigImport']>['guidToNodeId']
}

export const GRAPH_PART_SIZE = 1000

/** The messages that carry a graph to the page: its parts, then the `graph` message itself. */
export function graphMessages(data: SerializedSceneGraph): WorkerToPage[] {
  const messages: WorkerToPage[] = []
  for (let i = 0; i < data.nodes.length; i += GRAPH_PART_SIZE) {
    messages.push({ type: 'graph-part', nodes: data.nodes.slice(i, i + GRAPH_PART_SIZE) })
  }
  const changes = data.lazyFigImport?.changeMap ?? []
  for (let i = 0; i < changes.length; i += GRAPH_PART_SIZE) {
    messages.push({ type: 'graph-part', changes: changes.slice(i, i + GRAPH_PART_SIZE) })
  }
  const guids = data.lazyFigImport?.guidToNodeId ?? []
  for (let i = 0; i < guids.length; i += GRAPH_PART_SIZE * 4) {
    messages.push({ type: 'graph-part', guids: guids.slice(i, i + GRAPH_PART_SIZE * 4) })
  }
  const lazy = data.lazyFigImport && { ...data.lazyFigImport, changeMap: [], guidToNodeId: [] }
  messages.push({ type: 'graph', graph: { ...data, nodes: [], ...(lazy ? { lazyFigImport: lazy } : {}) } })
  return messages
}

export type WorkerToPage =
  | GraphPart
  | { type: 'page-manifest'; pages: FigPageManifestEntry[] }
  | { type: 'graph'; graph?: SerializedSceneGraph; error?: string }
  | { type: 'original-archive-result'; requestId: string; bytes: Uint8Array }
  | { type: 'disposed' }
  | { type: 'population-error'; requestId?: string; error: string }
