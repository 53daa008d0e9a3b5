import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { GraphPart } from './decode-worker-messages'
import type { NodeChange } from './kiwi-records'
import { deserializeSceneGraph, rebuildNodes, type SerializedSceneGraph } from './serialized-graph'

/** Collects the parts of a graph as they arrive, each part rebuilt in its own message task. */
export class GraphReceiver {
  private readonly nodes: SceneNode[] = []
  private changes: [string, NodeChange][] = []
  private guids: [string, string][] = []

  receive(part: GraphPart): void {
    if (part.nodes) for (const node of rebuildNodes(part.nodes)) this.nodes.push(node)
    if (part.changes) this.changes = this.changes.concat(part.changes)
    if (part.guids) this.guids = this.guids.concat(part.guids)
  }

  finish(data: SerializedSceneGraph): SceneGraph {
    const lazy = data.lazyFigImport
    if (lazy) {
      lazy.changeMap = this.changes.concat(lazy.changeMap)
      lazy.guidToNodeId = this.guids.concat(lazy.guidToNodeId)
    }
    return deserializeSceneGraph(data, this.nodes.concat(rebuildNodes(data.nodes)))
  }
}
