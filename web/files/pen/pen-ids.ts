import type { SceneGraph } from '../../model/graph/tree/scene-graph'

/** Ids a node may keep: short, plain characters, never one that starts like a hidden key. */
const WELL_FORMED = /^[A-Za-z0-9][A-Za-z0-9_:.-]{0,127}$/

/**
 * Node ids of a .pen document. A node keeps its file id only when it is well formed and no record of
 * the graph uses it yet; otherwise it gets a fresh one. References (`ref`, `descendants` keys) go
 * through the file id's first node, whatever id that node got.
 */
export class PenIds {
  private readonly nodeByPenId = new Map<string, string>()

  constructor(private readonly graph: SceneGraph) {}

  /** The id to create the node with: the file's id when it may be kept, else undefined for a fresh one. */
  keepable(penId: unknown): string | undefined {
    return typeof penId === 'string' && WELL_FORMED.test(penId) && !this.graph.isIdInUse(penId) ? penId : undefined
  }

  record(penId: unknown, nodeId: string): void {
    if (typeof penId === 'string' && !this.nodeByPenId.has(penId)) this.nodeByPenId.set(penId, nodeId)
  }

  nodeOf(penId: unknown): string | undefined {
    return typeof penId === 'string' ? this.nodeByPenId.get(penId) : undefined
  }
}
