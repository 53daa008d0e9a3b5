import { assertLibraryEditable } from '../../graph/components/library-guard'
import type { NodeChanges, SceneNode } from '../../graph/nodes/node-types'
import { deriveNodeChanges, type MeasureText } from './derive-node-changes'
import type { EditorContext } from '../editor-context'
import { pickOwnFields } from '../utilities/pick-own-fields'

export interface NodeUpdates {
  /** A change without history (live previews of panels); the gesture's end records the step. */
  updateNode(id: string, changes: NodeChanges): void
  updateNodeWithUndo(id: string, changes: NodeChanges, label?: string): void
}

type UpdateContext = Pick<EditorContext, 'graph' | 'undo' | 'layout' | 'runLayoutForNode' | 'layoutNodeIn' | 'requestRender'>

/** The registered measurer's size, else the layout engine's estimate. */
export function measureWith(ctx: Pick<EditorContext, 'layout'>): MeasureText {
  return (node: SceneNode, maxWidth?: number) => ctx.layout.getTextMeasurer()?.(node, maxWidth) ?? ctx.layout.estimateTextSize(node, maxWidth)
}

/** Records a step whose values are already written: forward and inverse write them and lay the node out. */
export function recordNodeStep(ctx: Pick<EditorContext, 'graph' | 'undo' | 'layoutNodeIn' | 'requestRender'>, id: string, before: NodeChanges, after: NodeChanges, label: string): void {
  const graph = ctx.graph
  const write = (values: NodeChanges) => () => {
    graph.updateNode(id, values)
    ctx.layoutNodeIn(graph, id)
  }
  ctx.undo.push({ label, forward: write(after), inverse: write(before) })
  ctx.requestRender()
}

export function createNodeUpdates(ctx: UpdateContext): NodeUpdates {
  const measure = measureWith(ctx)
  return {
    updateNode(id, changes) {
      const node = ctx.graph.getNode(id)
      if (!node) return
      assertLibraryEditable(ctx.graph, id)
      ctx.graph.updateNode(id, deriveNodeChanges(node, changes, measure))
      ctx.runLayoutForNode(id)
    },

    updateNodeWithUndo(id, changes, label = 'Update') {
      const graph = ctx.graph
      const node = graph.getNode(id)
      if (!node) return
      assertLibraryEditable(graph, id)
      const after = deriveNodeChanges(node, changes, measure)
      const keys = Object.keys(after)
      if (keys.length === 0) return
      const before = pickOwnFields(node, keys) as NodeChanges
      graph.updateNode(id, after)
      ctx.layoutNodeIn(graph, id)
      recordNodeStep(ctx, id, before, after, label)
    },
  }
}
