import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { StoredRecords } from './encoded-changes'
import type { BuildGraphOptions } from './import/build-graph'
import { storedPlaces, type FileRecords } from './file-records'
import { namesSharedStyle } from './import/shared-styles'
import { getLazyFigImport } from './lazy-fig-import'
import { structureKey } from './opened-state'
import { packChanges, packLinks, packNodes, packPlan } from './packed-nodes'
import { PackedWriter, SentBytes, transferablesOf, type PackedData } from './packed-values'
import type { FigPageManifestEntry } from './page-manifest'
import { serializeGraphData, type SerializedSceneGraph } from './serialized-graph'

export interface OpenMessage {
  type: 'open'
  originalBuffer: ArrayBuffer
  archiveBuffer: ArrayBuffer
  options: BuildGraphOptions
  port: MessagePort
}

export type PageToWorker =
  | { type: 'original-archive'; requestId: string }
  | { type: 'dispose' }
  | { type: 'cancel' }

/**
 * A large graph reaches the page in packed parts (node records, node changes, GUID links, the
 * plans of pages built later with their changes) ahead of the `graph` message, so that no single
 * message keeps the page thread busy for long.
 */
export type GraphPart =
  | { type: 'graph-part'; kind: PackedPartKind; packed: PackedData }
  /** The file's data for records of pages built later that are sent as where they lie in it. */
  | { type: 'graph-part'; kind: 'records'; stored: StoredRecords }

type PackedPartKind = 'nodes' | 'changes' | 'links' | 'plan'

/** Records per part: each part is rebuilt in one page-thread task. */
export const GRAPH_PART_SIZE = 250
/** Plan entries per part: most name a record by its place alone, which costs the page next to nothing. */
const PLAN_PART_SIZE = GRAPH_PART_SIZE * 4

export interface OutgoingMessage {
  message: WorkerToPage
  transfer: Transferable[]
}

function* packedParts<T>(
  kind: PackedPartKind,
  items: (T | undefined)[],
  size: number,
  sent: SentBytes,
  pack: (slice: readonly T[], writer: PackedWriter) => void,
  release: boolean,
): Generator<OutgoingMessage> {
  for (let i = 0; i < items.length; i += size) {
    const writer = new PackedWriter(sent)
    pack(items.slice(i, i + size) as T[], writer)
    if (release) items.fill(undefined, i, i + size)
    const packed = writer.finish()
    yield { message: { type: 'graph-part', kind, packed }, transfer: transferablesOf(packed) }
  }
}

/**
 * The messages that carry a graph to the page: its parts, then the `graph` message itself. Parts
 * are packed one at a time as they are sent, from the records the worker built. With `release`,
 * the graph and the file's records give up each record once it is packed (the worker keeps no
 * copy of the document). Records of pages built later go as where they lie in the file's data
 * when `records` holds it.
 */
export function* graphMessages(graph: SceneGraph, { release = false, records }: { release?: boolean; records?: FileRecords } = {}): Generator<OutgoingMessage> {
  const data = serializeGraphData(graph)
  const lazy = getLazyFigImport(graph)
  // Several megabytes of text for a large document: sent as bytes that are handed over, not copied.
  // The page reads it itself once it has built the pages the open left to it.
  const openedStructure = lazy?.openPageIds.length ? null : new TextEncoder().encode(structureKey(graph))
  if (openedStructure) data.openedStructure = openedStructure
  const changes = lazy ? [...lazy.changeMap] : []
  const links = lazy ? [...lazy.guidToNodeId] : []
  const nodes: (SceneNode | undefined)[] = [...graph.nodes.values()]
  if (release) {
    graph.nodes.clear()
    lazy?.changeMap.clear()
    lazy?.guidToNodeId.clear()
  }
  const plans = lazy ? [...lazy.pagePlans] : []
  const pageChanges = lazy?.pageChanges ?? new Map()
  if (release) lazy?.pagePlans.clear()
  // A record that names a shared style was changed by opening: it travels decoded.
  const inFile = (plans.length > 0 || changes.length > 0) && records ? storedPlaces(records, (change) => !namesSharedStyle(change)) : null
  const placeOf = inFile ? inFile.placeOf : () => undefined
  if (release && records) records.nodeChanges = []
  const sent = new SentBytes()
  yield* packedParts('nodes', nodes, GRAPH_PART_SIZE, sent, packNodes, release)
  yield* packedParts('changes', changes, GRAPH_PART_SIZE, sent, (slice, writer) => packChanges(slice, writer, placeOf), release)
  yield* packedParts('links', links, GRAPH_PART_SIZE * 4, sent, packLinks, release)
  if (inFile) yield recordsPart(inFile.stored, release)
  for (const [pageId, plan] of plans) {
    for (let i = 0; i < plan.length; i += PLAN_PART_SIZE) {
      const writer = new PackedWriter(sent)
      const stretch = plan.slice(i, i + PLAN_PART_SIZE)
      packPlan(pageId, stretch, pageChanges, writer, placeOf)
      if (release) for (const entry of stretch) if (typeof entry === 'string') pageChanges.delete(entry)
      const packed = writer.finish()
      yield { message: { type: 'graph-part', kind: 'plan', packed }, transfer: transferablesOf(packed) }
    }
  }
  // What the plans did not name (a worker's record may hold every change of the document).
  if (release) pageChanges.clear()
  yield { message: { type: 'graph', graph: data }, transfer: openedStructure ? [openedStructure.buffer] : [] }
}

/** The file's data goes over once; handed over when the worker gives up its copy, else copied. */
function recordsPart(stored: StoredRecords, release: boolean): OutgoingMessage {
  const { data } = stored
  const whole = data.byteOffset === 0 && data.byteLength === data.buffer.byteLength
  const own = release && whole ? stored : { ...stored, data: data.slice() }
  return { message: { type: 'graph-part', kind: 'records', stored: own }, transfer: [own.data.buffer as ArrayBuffer, own.bounds.buffer as ArrayBuffer] }
}

export type WorkerToPage =
  /** The worker runs: from here on a failure is the file's, and the page does not decode it again. */
  | { type: 'started' }
  | GraphPart
  | { type: 'page-manifest'; pages: FigPageManifestEntry[] }
  | { type: 'graph'; graph?: SerializedSceneGraph; error?: string }
  | { type: 'original-archive-result'; requestId: string; bytes: Uint8Array }
  | { type: 'disposed' }
  | { type: 'population-error'; requestId?: string; error: string }
