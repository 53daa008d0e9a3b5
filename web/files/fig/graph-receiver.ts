import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { GraphPart } from './decode-worker-messages'
import type { NodeChange } from './kiwi-records'
import { unpackChanges, unpackLinks, unpackNodes, unpackPlan } from './packed-nodes'
import { EncodedChanges, type StoredRecords } from './encoded-changes'
import { MALFORMED, PackedReader, type ReceivedBytes } from './packed-values'
import { offerOpenedStructure, structureKeySteps } from './opened-state'
import { openedPagesSteps } from './populate-fig-pages'
import type { PlanEntry } from './lazy-fig-import'
import { FRESH_SLICE, runSteps, runStepsInSlices, type SliceOptions, type Step } from '../../model/editor/pages/run-in-slices'
import { graphWithNodes, restoreGraphData, type SerializedSceneGraph } from './serialized-graph'

/** Changes read from the file's data between two pauses. */
const READ_PER_STEP = 200

/**
 * Builds a graph from its parts as they arrive, each part in its own message task: the nodes go
 * straight into the graph, so that the closing `graph` message only adds what is left.
 */
export class GraphReceiver {
  private readonly graph = graphWithNodes([])
  private readonly bytes: ReceivedBytes = []
  private readonly changes = new Map<string, NodeChange>()
  /** The changes as received, in order: each decoded, or as its place in the file's data. */
  private readonly received = new Map<string, NodeChange | number>()
  /** Whether a change was sent as its place in the file's data. */
  private changesPlaced = false
  private readonly links = new Map<string, string>()
  private readonly plans = new Map<string, PlanEntry[]>()
  private readonly planChanges = new Map<string, NodeChange>()
  /** Whether a plan names records by their place in the file's data. */
  private placed = false
  private stored: StoredRecords | null = null
  private readonly sourceIds = new Set<string>()

  receive(part: GraphPart): void {
    if (part.kind === 'records') {
      this.stored = part.stored
      return
    }
    const reader = new PackedReader(part.packed, this.bytes)
    if (part.kind === 'nodes') {
      for (const node of unpackNodes(reader)) {
        this.graph.nodes.set(node.id, node)
        if (node.source.id) this.sourceIds.add(node.source.id)
      }
    } else if (part.kind === 'changes') this.changesPlaced = unpackChanges(reader, this.received) || this.changesPlaced
    else if (part.kind === 'plan') this.placed = unpackPlan(reader, this.plans, this.planChanges, this.sourceIds) || this.placed
    else unpackLinks(reader, this.links)
  }

  /** The changes received, in the order sent, those sent as places read from the file's data. */
  private *changeSteps(encoded: EncodedChanges | undefined): Generator<Step, void, void> {
    let read = 0
    for (const [guid, change] of this.received) {
      if (typeof change !== 'number') this.changes.set(guid, change)
      else {
        if (!encoded) throw new Error(MALFORMED)
        this.changes.set(guid, encoded.read(change))
        if (++read % READ_PER_STEP === 0) yield
      }
    }
    this.received.clear()
  }

  private storedRecords(): StoredRecords {
    if (!this.stored) throw new Error(MALFORMED)
    return this.stored
  }

  /**
   * The graph, with what its file looked like when opened ready for the opened-bytes check; the
   * pages the open left to the page are built first, at once.
   */
  finish(data: SerializedSceneGraph): SceneGraph {
    return runSteps(this.finishing(data))
  }

  /** `finish`, with the pages left to the page built in slices between its other tasks. */
  finishInSlices(data: SerializedSceneGraph, options?: SliceOptions): Promise<SceneGraph> {
    return runStepsInSlices(this.finishing(data), options)
  }

  private *finishing(data: SerializedSceneGraph): Generator<Step, SceneGraph, void> {
    const encoded = this.placed || this.changesPlaced ? new EncodedChanges(this.storedRecords()) : undefined
    if (encoded && this.changesPlaced) {
      yield* encoded.prepareSteps()
      yield FRESH_SLICE
    }
    yield* this.changeSteps(encoded)
    const graph = restoreGraphData(this.graph, data, {
      changeMap: this.changes,
      guidToNodeId: this.links,
      pagePlans: this.plans,
      pageChanges: this.planChanges,
      encoded,
    })
    const building = openedPagesSteps(graph)
    if (building) {
      // Offered first: the ids of records the plans name by place join it as their nodes are built.
      const opened = { structure: '', sourceIds: this.sourceIds }
      offerOpenedStructure(graph, opened)
      yield
      yield* building
      // The structure is read here, once the pages are built; in steps, for a large document reads long.
      opened.structure = yield* structureKeySteps(graph)
    } else if (data.openedStructure !== undefined) offerOpenedStructure(graph, { structure: data.openedStructure, sourceIds: this.sourceIds })
    return graph
  }
}
