// Turning the selection into a component, or a set of variant components.
import { assertNodesEditable } from '../../graph/components/library-guard'
import type { NodeChanges, SceneNode, SceneNodeType } from '../../graph/nodes/node-types'
import { inferVariantProperties, type VariantInference } from '../operations/variant-inference'
import { restoreSelection } from '../operations/structure-rules'
import { newPropertyId, type ComponentContext } from './component-context'
import { takeSetSnapshot, restoreSetSnapshot } from './set-edits'

export type WrapNodes = (type: SceneNodeType, nodes: readonly SceneNode[], extra?: NodeChanges) => string | null

export function createComponentCreation(ctx: ComponentContext, wrap: WrapNodes) {
  /** Writes the inferred values, names and definitions, and records how to put the old ones back. */
  const writeInference = (setId: string, inference: VariantInference) => {
    const graph = ctx.graph
    const before = takeSetSnapshot(graph, setId)
    for (const [id, variant] of inference.variants) graph.updateNode(id, { componentPropertyValues: variant.componentPropertyValues, name: variant.name })
    graph.updateNode(setId, { componentPropertyDefinitions: inference.definitions })
    const after = takeSetSnapshot(graph, setId)
    ctx.undo.push({
      label: 'Create component set',
      forward: () => restoreSetSnapshot(graph, setId, after),
      inverse: () => restoreSetSnapshot(graph, setId, before),
    })
  }

  return {
    /** A frame or group becomes the component itself; anything else is wrapped in a new one. */
    createComponentFromSelection(nodes: readonly SceneNode[]): void {
      const graph = ctx.graph
      const [only] = nodes
      if (!only) return
      if (nodes.length > 1 || (only.type !== 'FRAME' && only.type !== 'GROUP' && only.type !== 'COMPONENT')) {
        wrap('COMPONENT', nodes)
        return
      }
      if (only.type === 'COMPONENT' || !graph.getNode(only.id)) return
      assertNodesEditable(graph, [only.id])
      const previousType = only.type
      const selection = [...ctx.state.selectedIds]
      const convert = () => {
        graph.updateNode(only.id, { type: 'COMPONENT' })
        restoreSelection(ctx, graph, [only.id])
        ctx.requestRender()
      }
      convert()
      ctx.undo.push({
        label: 'Create component',
        forward: convert,
        inverse: () => {
          graph.updateNode(only.id, { type: previousType })
          restoreSelection(ctx, graph, selection)
          ctx.requestRender()
        },
      })
    },

    /** The wrap and the variant properties read from the names make one entry. */
    createComponentSetFromComponents(nodes: readonly SceneNode[]): void {
      if (nodes.length < 2 || nodes.some((node) => node.type !== 'COMPONENT')) return
      ctx.undo.runBatch('Create component set', () => {
        const setId = wrap('COMPONENT_SET', nodes)
        if (setId === null) return
        const components = nodes.flatMap((node) => ctx.graph.getNode(node.id) ?? [])
        const inference = inferVariantProperties(components, newPropertyId)
        if (inference) writeInference(setId, inference)
        ctx.requestRender()
      })
    },
  }
}
