import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { FRESH_SLICE, runSteps, runStepsInSlices, type SliceOptions, type Step } from '../../model/editor/pages/run-in-slices'
import type { KiwiEncoder } from './kiwi-encoder'
import type { OpenedRecordSource } from './opened-records'
import { sceneToNodeChangesSteps, type OriginalRecords } from './scene-to-node-changes'

/** The kiwi data of the scene's message, as a save writes it, in steps; the graph must not change between them. */
function* sceneDataSteps(graph: SceneGraph, original: OriginalRecords | OpenedRecordSource | null, codec: KiwiEncoder): Generator<Step, Uint8Array, void> {
  const { nodeChanges, blobs } = yield* sceneToNodeChangesSteps(graph, original)
  const message: Record<string, unknown> = { type: 'NODE_CHANGES', sessionID: 0, ackID: 0, nodeChanges }
  if (blobs.length > 0) message.blobs = blobs.map((bytes) => ({ bytes }))
  yield FRESH_SLICE
  return yield* codec.encodeMessageSteps(message)
}

/** The steps up to their end, or null as soon as the scene changed between two of them. */
function* whileUnchanged<T>(steps: Generator<Step, T, void>, changed: () => boolean): Generator<Step, T | null, void> {
  for (;;) {
    if (changed()) {
      steps.return(undefined as T)
      return null
    }
    const step = steps.next()
    if (step.done) return step.value
    yield step.value
  }
}

/** Times the walk starts again in slices after an edit before it writes at once: an edit every few frames would never let it end. */
const ATTEMPTS_IN_SLICES = 3

/**
 * The kiwi data of the scene's message as a save writes it, in slices that leave the page its turn:
 * a large document's walk and encode would hold it for hundreds of milliseconds at every save and
 * recovery snapshot. When the scene changes between two slices (an edit could move a node out of
 * the part already written), the walk starts again; after a few such starts it writes at once.
 * Records of the opened file decoded in full (another schema's) are written at once: rare, and
 * their list is the walk's own.
 */
export async function sceneDataInSlices(graph: SceneGraph, original: OriginalRecords | OpenedRecordSource | null, codec: KiwiEncoder, options: SliceOptions = {}): Promise<Uint8Array> {
  if (original && 'nodeChanges' in original) return runSteps(sceneDataSteps(graph, original, codec))
  // Each walk starts from the file's records afresh: what one walk decoded of them is its own.
  let records = original
  let changed = false
  const change = () => void (changed = true)
  // A drag's previews move nodes, never make, drop or move them elsewhere: they do not tell of a change.
  const stop = graph.onNodeEvents({ created: change, updated: change, reparented: change, reordered: change, deleted: change })
  try {
    for (let attempt = 0; attempt < ATTEMPTS_IN_SLICES; attempt++, records = original?.again() ?? null) {
      changed = false
      const data = await runStepsInSlices(
        whileUnchanged(sceneDataSteps(graph, records, codec), () => changed),
        options,
      )
      if (data) return data
    }
  } finally {
    stop()
  }
  return runSteps(sceneDataSteps(graph, original?.again() ?? null, codec))
}
