// One undo step for everything a script run does to the nodes of a graph.
import type { SceneNode } from '../graph/nodes/node-types'
import type { SceneGraph } from '../graph/tree/scene-graph'
import type { ChangeOrigin, UndoManager } from '../editor/undo/undo-manager'

type Snapshot = Map<string, SceneNode>

function copyOf(graph: SceneGraph, ids: Iterable<string>): Snapshot {
  const copy: Snapshot = new Map()
  for (const id of ids) {
    const node = graph.getNode(id)
    if (node) copy.set(id, structuredClone(node))
  }
  return copy
}

function depthIn(snapshot: Snapshot, id: string): number {
  let depth = 0
  const seen = new Set<string>()
  for (let parentId = snapshot.get(id)?.parentId ?? null; parentId !== null && !seen.has(parentId); parentId = snapshot.get(parentId)?.parentId ?? null) {
    seen.add(parentId)
    depth += 1
  }
  return depth
}

/**
 * Puts the touched nodes back as the snapshot holds them: records parents first (each with its
 * child list), then removes the touched nodes the snapshot does not hold. Nodes that moved back
 * out of a removed node are out of its child list by then, so they survive its removal.
 */
function restore(graph: SceneGraph, touched: readonly string[], snapshot: Snapshot): void {
  const present = touched.filter((id) => snapshot.has(id)).sort((a, b) => depthIn(snapshot, a) - depthIn(snapshot, b))
  for (const id of present) {
    const record = structuredClone(snapshot.get(id) as SceneNode)
    graph.createNodeWithId(id, record.type, record.parentId, record)
  }
  for (const id of touched) if (!snapshot.has(id)) graph.deleteNode(id)
}

/**
 * Runs the script and records what it changed as one undo entry with the label, also when the
 * script fails part-way (its error is passed on). The entry is the origin's, so it never joins a batch
 * that the user holds open. Images stay in the table; variables are not covered.
 */
export async function runScriptWithUndo<T>(
  graph: SceneGraph,
  undo: UndoManager,
  label: string,
  script: () => T | Promise<T>,
  origin: ChangeOrigin = 'assistant',
): Promise<T> {
  const before = copyOf(graph, graph.nodes.keys())
  const touched = new Set<string>()
  const touch = (...ids: (string | null)[]) => ids.forEach((id) => id !== null && touched.add(id))
  const off = graph.onNodeEvents({
    created: (node) => touch(node.id, node.parentId),
    updated: (id) => touch(id),
    deleted: (id, parentId) => touch(id, parentId),
    reparented: (id, oldParentId, newParentId) => touch(id, oldParentId, newParentId),
    reordered: (id, parentId, _index, oldParentId) => touch(id, parentId, oldParentId),
  })
  const finish = (): void => {
    off()
    if (touched.size === 0) return
    const ids = [...touched]
    const after = copyOf(graph, ids)
    undo.push({ label, forward: () => restore(graph, ids, after), inverse: () => restore(graph, ids, before) }, origin)
  }
  try {
    const result = await script()
    finish()
    return result
  } catch (error) {
    finish()
    throw error
  }
}
