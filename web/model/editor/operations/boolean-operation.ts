// Combining shapes into a boolean operation node.
import { assertNodesEditable } from '../../graph/components/library-guard'
import { cloneFills, cloneStrokes } from '../../graph/copying/clone-values'
import { deepCopy } from '../../graph/copying/deep-copy'
import { nodesLayoutBounds } from '../../graph/geometry/render-bounds'
import type { SceneNode } from '../../graph/nodes/node-types'
import type { NodeOutlineService } from '../services/node-outlines'
import { restoreSubtree, snapshotSubtree } from '../../graph/copying/subtree-snapshot'
import { recreateNode, restoreIndices } from './node-restore'
import {
  commonParentId,
  indicesIn,
  inStackingOrder,
  liveNodes,
  parentOrigin,
  positionsOf,
  restoreSelection,
  topLevelNodes,
  writePositions,
  type StructureContext,
} from './structure-rules'

export type BooleanOperationType = 'UNION' | 'SUBTRACT' | 'INTERSECT' | 'EXCLUDE'

const NAMES: Record<string, string> = { UNION: 'Union', SUBTRACT: 'Subtract', INTERSECT: 'Intersect', EXCLUDE: 'Exclude' }

export function booleanOperationName(operation: string): string {
  return NAMES[operation] ?? operation
}

/** The top-level nodes when they may become operands or be flattened together: unlocked, one existing parent, each eligible. */
export function outlineOperands(ctx: StructureContext, given: readonly SceneNode[], eligible: (node: SceneNode) => boolean) {
  const graph = ctx.graph
  const nodes = topLevelNodes(liveNodes(graph, given))
  if (nodes.length === 0 || nodes.some((node) => node.locked)) return null
  const parentId = commonParentId(ctx, nodes)
  const parent = parentId === null ? undefined : graph.getNode(parentId)
  if (!parent || !nodes.every(eligible)) return null
  const ids = inStackingOrder(parent, nodes.map((node) => node.id))
  assertNodesEditable(graph, [parent.id, ...ids])
  return { graph, nodes, parent, ids, selection: [...ctx.state.selectedIds] }
}

export function createBooleanOperations(ctx: StructureContext, outlines: NodeOutlineService | null) {
  return {
    booleanOperationSelected(given: readonly SceneNode[], operation: BooleanOperationType): string | null {
      if (!outlines) return null
      const operands = outlineOperands(ctx, given, (node) => outlines.canFlattenNode(node, ctx.graph))
      if (!operands || operands.nodes.length < 2) return null
      const { graph, nodes, parent, ids, selection } = operands
      const first = nodes[0] as SceneNode
      const subtrees = ids.map((id) => snapshotSubtree(graph, id))
      const indices = indicesIn(parent, ids)
      const positions = positionsOf(graph, ids)
      const index = Math.min(...indices.map((entry) => entry.index))
      const bounds = nodesLayoutBounds(nodes, (id) => graph.getAbsolutePosition(id))
      const origin = parentOrigin(ctx, parent.id)
      const created = graph.createNode('BOOLEAN_OPERATION', parent.id, {
        name: booleanOperationName(operation),
        x: bounds.x - origin.x,
        y: bounds.y - origin.y,
        width: bounds.width,
        height: bounds.height,
        fills: cloneFills(first.fills),
        strokes: cloneStrokes(first.strokes),
        booleanOperation: operation,
      })
      const copy = deepCopy(created)
      const combine = () => {
        graph.reorderChild(copy.id, parent.id, index)
        for (const id of ids) graph.reparentNode(id, copy.id)
        ctx.layoutNodeIn(graph, copy.id)
        ctx.setSelectedIds(new Set([copy.id]))
      }
      combine()
      ctx.undo.push({
        label: booleanOperationName(operation),
        forward: () => {
          recreateNode(graph, copy, parent.id)
          combine()
          ctx.requestRender()
        },
        inverse: () => {
          subtrees.forEach((subtree, k) => {
            const id = ids[k] as string
            if (graph.getNode(id)) graph.reparentNode(id, parent.id)
            else restoreSubtree(graph, subtree, indices[k]?.index ?? -1)
          })
          graph.deleteNode(copy.id)
          restoreIndices(graph, parent.id, indices)
          writePositions(graph, positions)
          for (const id of ids) ctx.layoutNodeIn(graph, id)
          restoreSelection(ctx, graph, selection)
          ctx.requestRender()
        },
      })
      ctx.requestRender()
      return copy.id
    },
  }
}
