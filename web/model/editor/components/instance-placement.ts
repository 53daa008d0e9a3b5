// Placing a new instance of a component, by default beside it.
import { createInstance } from '../../graph/components/instances'
import { assertNodesEditable } from '../../graph/components/library-guard'
import { restoreSubtree, snapshotSubtree } from '../../graph/copying/subtree-snapshot'
import { invert, mapPoints, type Matrix3x3 } from '../../graph/geometry/matrix'
import type { Point } from '../../graph/nodes/basic-types'
import { absoluteBounds, absoluteTransform } from '../../graph/tree/transform'
import { restoreSelection } from '../operations/structure-rules'
import type { ComponentContext } from './component-context'

/** How far right of its component a new instance lands. */
export const INSTANCE_OFFSET = 40

export function createInstancePlacement(ctx: ComponentContext) {
  /** The inverse of the parent's absolute transform; none for a missing parent or one that cannot be inverted. */
  const parentInverse = (parentId: string): Matrix3x3 | null => {
    const parent = ctx.graph.getNode(parentId)
    return parent ? invert(absoluteTransform(parent, ctx.graph)) : null
  }

  const toParent = (inverse: Matrix3x3 | null, point: Point): Point => {
    if (!inverse) return point
    const [x = point.x, y = point.y] = mapPoints(inverse, [point.x, point.y])
    return { x, y }
  }

  return {
    createInstanceFromComponent(componentId: string, x?: number, y?: number, parentId?: string): string | null {
      const graph = ctx.graph
      const component = graph.getNode(componentId)
      if (component?.type !== 'COMPONENT') return null
      const parent = parentId ?? ctx.state.currentPageId
      assertNodesEditable(graph, [parent])
      const box = absoluteBounds(component, graph)
      const world = { x: box.x + box.width + INSTANCE_OFFSET, y: box.y }
      const inverse = parentInverse(parent)
      const place = toParent(inverse, world)
      const instance = createInstance(graph, componentId, parent, { x: x ?? place.x, y: y ?? place.y })
      if (!instance) return null
      if (x === undefined && y === undefined) {
        // A rotated or mirrored box does not begin at the node's origin: move it so that it does.
        const placed = absoluteBounds(instance, graph)
        const origin = toParent(inverse, { x: 0, y: 0 })
        const shift = toParent(inverse, { x: world.x - placed.x, y: world.y - placed.y })
        graph.updateNode(instance.id, { x: instance.x + shift.x - origin.x, y: instance.y + shift.y - origin.y })
      }
      const selection = [...ctx.state.selectedIds]
      const snapshot = snapshotSubtree(graph, instance.id)
      const index = graph.getNode(parent)?.childIds.indexOf(instance.id) ?? 0
      restoreSelection(ctx, graph, [instance.id])
      ctx.undo.push({
        label: 'Create instance',
        forward: () => {
          restoreSubtree(graph, snapshot, index)
          restoreSelection(ctx, graph, [instance.id])
          ctx.requestRender()
        },
        inverse: () => {
          graph.deleteNode(instance.id)
          restoreSelection(ctx, graph, selection)
          ctx.requestRender()
        },
      })
      ctx.requestRender()
      return instance.id
    },
  }
}
