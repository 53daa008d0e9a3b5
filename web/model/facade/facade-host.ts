import type { SceneGraph } from '../graph/tree/scene-graph'
import type { NodeProxy } from './node-proxy'

/** What a node proxy needs of the facade that made it. */
export interface FacadeHost {
  readonly graph: SceneGraph
  readonly mixed: symbol
  readonly currentPageId: string
  wrapNode(id: string): NodeProxy
}
