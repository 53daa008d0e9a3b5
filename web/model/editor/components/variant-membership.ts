// Adding, duplicating and removing the variants of a component set.
import { assertNodesEditable } from '../../graph/components/library-guard'
import { restoreSubtree, snapshotSubtree } from '../../graph/copying/subtree-snapshot'
import type { ComponentContext } from './component-context'
import { parentSetOf } from './component-context'
import { restoreSelection } from '../operations/structure-rules'
import { componentSetOf, inVariantOrder, variantsOf } from './variant-sets'

const VARIANT_GAP = 40

export function createVariantMembershipOperations(ctx: ComponentContext) {
  /** A copy beside the variant, with the same values until one is changed. */
  const duplicateVariant = (variantId: string): string | undefined => {
    const graph = ctx.graph
    const variant = graph.getNode(variantId)
    const set = parentSetOf(ctx, variant)
    if (!variant || !set) return undefined
    assertNodesEditable(graph, [set.id, variantId])
    const copy = graph.cloneTree(variantId, set.id, { x: variant.x + variant.width + VARIANT_GAP, y: variant.y, name: variant.name })
    if (!copy) return undefined
    const snapshot = snapshotSubtree(graph, copy.id)
    const select = (id: string) => restoreSelection(ctx, graph, [id])
    select(copy.id)
    ctx.undo.push({
      label: 'Add variant',
      forward: () => {
        restoreSubtree(graph, snapshot, graph.getNode(set.id)?.childIds.length ?? 0)
        select(copy.id)
        ctx.requestRender()
      },
      inverse: () => {
        graph.deleteNode(copy.id)
        select(variantId)
        ctx.requestRender()
      },
    })
    ctx.requestRender()
    return copy.id
  }

  return {
    duplicateVariant,

    addVariant(setId: string): string | undefined {
      const first = componentSetOf(ctx.graph, setId) ? inVariantOrder(variantsOf(ctx.graph, setId))[0] : undefined
      return first ? duplicateVariant(first.id) : undefined
    },

    /** Refused for the last variant; undo puts it back at its former place among the set's children. */
    removeVariant(variantId: string): boolean {
      const graph = ctx.graph
      const variant = graph.getNode(variantId)
      const set = parentSetOf(ctx, variant)
      if (!variant || !set || variantsOf(graph, set.id).length < 2) return false
      assertNodesEditable(graph, [set.id, variantId])
      const index = set.childIds.indexOf(variantId)
      const snapshot = snapshotSubtree(graph, variantId)
      const remove = () => {
        graph.deleteNode(variantId)
        restoreSelection(ctx, graph, [set.id])
        ctx.requestRender()
      }
      remove()
      ctx.undo.push({
        label: 'Remove variant',
        forward: remove,
        inverse: () => {
          restoreSubtree(graph, snapshot, index)
          restoreSelection(ctx, graph, [variantId])
          ctx.requestRender()
        },
      })
      return true
    },
  }
}
