// One undo entry for a library change: the definitions it copied in, the instances it swapped and
// the pins it moved. Undo swaps back, removes the copies and restores the pins; redo does it again.
import { replaceSubtree } from '../../model/editor/components/subtree-records'
import type { EditorCore } from '../../model/editor/editor-core'
import { restoreSubtree, snapshotSubtree, type SubtreeSnapshot } from '../../model/graph/copying/subtree-snapshot'
import type { LibraryState, SceneGraph } from '../../model/graph/tree/scene-graph'
import { applySwaps, type InstanceSwap } from './instance-swaps'

export interface LibraryEditPlan {
  createdIds: string[]
  swaps: InstanceSwap[]
}

const setPins = (graph: SceneGraph, pins: ReadonlyMap<string, LibraryState>) => {
  graph.enabledLibraries.clear()
  for (const [id, state] of pins) graph.enabledLibraries.set(id, { ...state })
}

/**
 * Runs `prepare` (which may copy definitions in and pin revisions, but swaps nothing), then the
 * swaps it plans, and records all of it as one entry. Answers the swaps made; with none and
 * `needsSwaps`, the prepared copies and pins are taken back and nothing is recorded.
 */
export function recordLibraryEdit(core: EditorCore, label: string, prepare: () => LibraryEditPlan, needsSwaps = false): InstanceSwap[] {
  const graph = core.graph
  const pinsBefore = new Map(graph.enabledLibraries)
  const plan = prepare()
  const before = plan.swaps.map((swap) => snapshotSubtree(graph, swap.instanceId))
  const swapped = applySwaps(graph, plan.swaps)
  const created = plan.createdIds.map((id) => ({ snapshot: snapshotSubtree(graph, id), index: graph.getNode(graph.getNode(id)?.parentId ?? '')?.childIds.indexOf(id) ?? 0 }))
  const removeCreated = () => {
    for (const id of plan.createdIds) graph.deleteNode(id)
  }
  if (swapped.length === 0 && needsSwaps) {
    removeCreated()
    setPins(graph, pinsBefore)
    return []
  }
  const after = plan.swaps.map((swap) => snapshotSubtree(graph, swap.instanceId))
  const pinsAfter = new Map(graph.enabledLibraries)
  const put = (snapshots: SubtreeSnapshot[]) => snapshots.forEach((snapshot) => replaceSubtree(graph, snapshot))
  core.undo.push({
    label,
    forward: () => {
      for (const { snapshot, index } of created) if (!graph.getNode(snapshot[0]?.id ?? '')) restoreSubtree(graph, snapshot, index)
      put(after)
      setPins(graph, pinsAfter)
      core.requestRender()
    },
    inverse: () => {
      put(before)
      removeCreated()
      setPins(graph, pinsBefore)
      core.requestRender()
    },
  })
  core.requestRender()
  return swapped
}
