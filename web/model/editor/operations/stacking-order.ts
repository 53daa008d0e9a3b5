// Bring forward, send backward, bring to front, send to back: the selection's place among its siblings.
import { assertNodesEditable } from '../../graph/components/library-guard'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { StructureContext } from './structure-rules'

export type StackingMove = 'bringForward' | 'sendBackward' | 'bringToFront' | 'sendToBack'

const LABELS: Record<StackingMove, string> = {
  bringForward: 'Bring forward',
  sendBackward: 'Send backward',
  bringToFront: 'Bring to front',
  sendToBack: 'Send to back',
}

/** The parent's new child order; each block of selected children moves as one. */
export function restack(order: readonly string[], selected: ReadonlySet<string>, move: StackingMove): string[] {
  const inS = order.filter((id) => selected.has(id))
  const outS = order.filter((id) => !selected.has(id))
  if (move === 'bringToFront') return [...outS, ...inS]
  if (move === 'sendToBack') return [...inS, ...outS]
  const next = [...order]
  const swap = (k: number, j: number) => ([next[k], next[j]] = [next[j] as string, next[k] as string])
  if (move === 'bringForward') {
    for (let k = next.length - 2; k >= 0; k--) if (selected.has(next[k] as string) && !selected.has(next[k + 1] as string)) swap(k, k + 1)
  } else {
    for (let k = 1; k < next.length; k++) if (selected.has(next[k] as string) && !selected.has(next[k - 1] as string)) swap(k, k - 1)
  }
  return next
}

export function createStackingOperations(ctx: StructureContext) {
  const applyOrders = (graph: SceneGraph, orders: ReadonlyMap<string, readonly string[]>) => {
    for (const [parentId, order] of orders) assertNodesEditable(graph, [parentId, ...order])
    for (const [parentId, order] of orders) {
      order.forEach((id, index) => {
        if (graph.getNode(parentId)?.childIds[index] !== id) graph.insertChildAt(id, parentId, index)
      })
      ctx.layoutNodeIn(graph, parentId)
    }
    ctx.requestRender()
  }

  const restackSelection = (move: StackingMove): void => {
    const graph = ctx.graph
    const selected = new Set([...ctx.state.selectedIds].filter((id) => graph.getNode(id)))
    assertNodesEditable(graph, selected)
    const before = new Map<string, string[]>()
    const after = new Map<string, string[]>()
    for (const id of selected) {
      const parentId = graph.getNode(id)?.parentId
      const parent = parentId ? graph.getNode(parentId) : undefined
      if (!parent || before.has(parent.id)) continue
      const next = restack(parent.childIds, selected, move)
      if (next.every((child, k) => child === parent.childIds[k])) continue
      before.set(parent.id, [...parent.childIds])
      after.set(parent.id, next)
    }
    if (after.size === 0) return
    applyOrders(graph, after)
    ctx.undo.push({ label: LABELS[move], forward: () => applyOrders(graph, after), inverse: () => applyOrders(graph, before) })
  }

  return {
    bringForward: () => restackSelection('bringForward'),
    sendBackward: () => restackSelection('sendBackward'),
    bringToFront: () => restackSelection('bringToFront'),
    sendToBack: () => restackSelection('sendToBack'),
  }
}
