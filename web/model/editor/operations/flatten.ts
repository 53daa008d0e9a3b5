// Flatten, Outline text and Outline stroke: nodes replaced by one vector of their outlines.
import { deepCopy } from '../../graph/copying/deep-copy'
import type { SceneNode } from '../../graph/nodes/node-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { NodeOutlineService } from '../services/node-outlines'
import { outlineOperands } from './boolean-operation'
import { restoreSubtree, snapshotSubtree } from '../../graph/copying/subtree-snapshot'
import { recreateNode } from './node-restore'
import { indicesIn, restoreSelection, type StructureContext } from './structure-rules'
import { flattenToVectorProps, outlineStrokesToVectorProps, type VectorProps } from './vector-props'

type Factory = (outlines: NodeOutlineService, graph: SceneGraph, nodes: readonly SceneNode[]) => VectorProps | null

export function createFlattenOperations(ctx: StructureContext, outlines: NodeOutlineService | null) {
  const replaceByVector = (label: string, given: readonly SceneNode[], factory: Factory): string | null => {
    if (!outlines) return null
    const operands = outlineOperands(ctx, given, (node) => outlines.canFlattenNode(node, ctx.graph))
    if (!operands) return null
    const { graph, nodes, parent, ids, selection } = operands
    const props = factory(outlines, graph, nodes)
    if (!props) return null
    const subtrees = ids.map((id) => snapshotSubtree(graph, id))
    const indices = indicesIn(parent, ids)
    const index = Math.min(...indices.map((entry) => entry.index))
    const vector = graph.createNode('VECTOR', parent.id, { ...props, name: label, strokes: [] })
    const copy = deepCopy(vector)
    const replace = () => {
      graph.reorderChild(copy.id, parent.id, index)
      for (const id of ids) graph.deleteNode(id)
      ctx.layoutNodeIn(graph, copy.id)
      ctx.setSelectedIds(new Set([copy.id]))
    }
    replace()
    ctx.undo.push({
      label,
      forward: () => {
        recreateNode(graph, copy, parent.id)
        replace()
        ctx.requestRender()
      },
      inverse: () => {
        graph.deleteNode(copy.id)
        // The nodes are in stacking order, so each lands at its old index among the siblings that stayed.
        subtrees.forEach((subtree, k) => restoreSubtree(graph, subtree, indices[k]?.index ?? -1))
        for (const id of ids) ctx.layoutNodeIn(graph, id)
        restoreSelection(ctx, graph, selection)
        ctx.requestRender()
      },
    })
    ctx.requestRender()
    return copy.id
  }

  return {
    flattenSelected: (nodes: readonly SceneNode[]) => replaceByVector('Flatten', nodes, flattenToVectorProps),
    outlineTextSelected: (nodes: readonly SceneNode[]) =>
      nodes.length > 0 && nodes.every((node) => node.type === 'TEXT') ? replaceByVector('Outline text', nodes, flattenToVectorProps) : null,
    // A node without a visible stroke has no stroke outline, so the factory refuses it.
    outlineStrokeSelected: (nodes: readonly SceneNode[]) => replaceByVector('Outline stroke', nodes, outlineStrokesToVectorProps),
  }
}
