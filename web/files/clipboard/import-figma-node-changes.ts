// Node changes pasted from Figma become nodes of a graph: they are built as a document of their own
// by the .fig importer, then taken over as outside records through the outside-input sanitiser.
import { insertOutsideNodes } from '../../model/graph/copying/outside-input'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { buildGraphFromNodeChanges } from '../fig/import/build-graph'
import { guidToText, type NodeChange } from '../fig/kiwi-records'
import { payloadRecord } from './payload-records'

/** Types a paste never creates; DOCUMENT and CANVAS only frame the rest. */
const NEVER_CREATED: ReadonlySet<string> = new Set([
  'DOCUMENT', 'CANVAS', 'VARIABLE_SET', 'VARIABLE', 'VARIABLE_COLLECTION', 'STYLE', 'STYLE_SET', 'INTERNAL_ONLY_NODE',
  'WIDGET', 'STAMP', 'STICKY', 'SHAPE_WITH_TEXT', 'CONNECTOR', 'CODE_BLOCK', 'TABLE_NODE', 'TABLE_CELL', 'SECTION_OVERLAY', 'SLIDE',
])
const FRAMING: ReadonlySet<string> = new Set(['DOCUMENT', 'CANVAS'])
const FALLBACK_CANVAS = { sessionID: 0x7fffffff, localID: 1 }

/** The changes worth building: skipped types left out, and nodes they held (or whose parent is unknown) put on a page. */
function pastedChanges(changes: readonly NodeChange[]): NodeChange[] {
  const kept = changes.filter((change) => typeof change?.type === 'string' && (FRAMING.has(change.type) || !NEVER_CREATED.has(change.type)))
  const byGuid = new Map(kept.map((change) => [guidToText(change.guid), change]))
  const document = kept.find((change) => change.type === 'DOCUMENT')
  const canvas = kept.find((change) => change.type === 'CANVAS' && change.internalOnly !== true)
  const extra: NodeChange[] = []
  const pageGuid = canvas?.guid ?? FALLBACK_CANVAS
  if (!canvas && document) {
    extra.push({ guid: FALLBACK_CANVAS, type: 'CANVAS', phase: 'CREATED', name: 'Page', parentIndex: { guid: document.guid, position: '!' } })
  }
  const out = kept.map((change) => {
    if (FRAMING.has(change.type as string)) return change
    const parent = byGuid.get(guidToText(change.parentIndex?.guid))
    if (parent && (parent.type !== 'DOCUMENT' || !document)) return change
    return { ...change, parentIndex: { guid: pageGuid, position: change.parentIndex?.position ?? '!' } }
  })
  return [...extra, ...out]
}

/**
 * Creates the pasted nodes under the parent, their top-level nodes moved by (dx, dy); components
 * kept on Figma's internal canvas serve their instances and are removed again. Answers the ids of the
 * created top-level nodes.
 */
export function importFigmaNodeChanges(
  nodeChanges: readonly NodeChange[],
  graph: SceneGraph,
  parentId: string,
  dx: number,
  dy: number,
  blobs: Uint8Array[],
): string[] {
  const built = buildGraphFromNodeChanges(pastedChanges(nodeChanges), blobs, [])
  const tops = (internal: boolean) =>
    built.getPages(true).filter((page) => (page.internalOnly === true) === internal).flatMap((page) => built.getChildren(page.id))
  const internal = tops(true).map((node) => payloadRecord(built, node))
  const visible = tops(false).map((node) => payloadRecord(built, node))
  const created = insertOutsideNodes(graph, parentId, [...internal, ...visible])
  const helpers = created.slice(0, internal.length)
  const ids = created.slice(internal.length)
  for (const id of ids) {
    const node = graph.getNode(id)!
    graph.updateNode(id, { x: node.x + dx, y: node.y + dy })
  }
  for (const id of helpers) graph.deleteNode(id)
  for (const id of ids) {
    for (const node of [graph.getNode(id)!, ...graph.flattenTree(id).map((entry) => entry.node)]) {
      if (node.type === 'INSTANCE' && node.childIds.length === 0 && !(node.componentId && graph.getNode(node.componentId))) {
        graph.updateNode(node.id, { type: 'FRAME', componentId: null })
      }
    }
  }
  return ids
}
