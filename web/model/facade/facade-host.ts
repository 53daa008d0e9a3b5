import type { SceneGraph } from '../graph/tree/scene-graph'
import type { NodeProxy } from './node-proxy'
import type { FacadeServices } from './services/facade-services'

/** What a node proxy needs of the facade that made it. */
export interface FacadeHost {
  readonly graph: SceneGraph
  readonly mixed: symbol
  readonly currentPageId: string
  readonly services: FacadeServices
  wrapNode(id: string): NodeProxy
}
