// Detaching an instance from its component, undoably.
import { detachInstance } from '../../graph/components/instances'
import { cloneInstanceOverrides } from '../../graph/components/instance-overrides'
import { assertNodesEditable } from '../../graph/components/library-guard'
import type { SceneNode } from '../../graph/nodes/node-types'
import { restoreSelection } from '../operations/structure-rules'
import type { ComponentContext } from './component-context'

export function createInstanceDetach(ctx: ComponentContext) {
  return function detachSelectedInstance(node: SceneNode | null): void {
    const graph = ctx.graph
    if (node?.type !== 'INSTANCE' || graph.getNode(node.id)?.type !== 'INSTANCE') return
    assertNodesEditable(graph, [node.id])
    const id = node.id
    const live = graph.getNode(id) as SceneNode
    const componentId = live.componentId
    const overrides = cloneInstanceOverrides(live.instanceOverrides)
    // The graph detaches without an event, so the render and the scene clock are requested here.
    const detach = () => {
      detachInstance(graph, id)
      restoreSelection(ctx, graph, [id])
      ctx.requestRender()
    }
    detach()
    ctx.undo.push({
      label: 'Detach instance',
      forward: detach,
      inverse: () => {
        // An update of type and component puts the node back in the graph's index of instances,
        // so that later changes of the component reach it again.
        graph.updateNode(id, { type: 'INSTANCE', componentId, instanceOverrides: cloneInstanceOverrides(overrides) })
        ctx.requestRender()
      },
    })
  }
}
