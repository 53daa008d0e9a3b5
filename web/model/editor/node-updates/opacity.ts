import { assertNodesEditable } from '../../graph/components/library-guard'
import type { EditorContext } from '../editor-context'
import type { NodeUpdates } from './node-updates'

/**
 * The opacity typed as digits: one digit means tens of percent ("5" is 50 %), more digits are percent
 * ("05" is 5 %, "150" is capped at 100 %); "0" and anything that is not digits mean fully opaque.
 */
export function parseOpacityDigits(digits: string): number {
  if (digits === '0' || !/^\d+$/.test(digits)) return 1
  const n = Number.parseInt(digits, 10)
  const percent = digits.length === 1 ? n * 10 : n
  return Math.min(100, Math.max(0, percent)) / 100
}

export interface OpacityOperations {
  /** Sets the selection's opacity as one step; calls with the same key merge into one step. */
  setOpacity(value: number, coalesceKey?: string): void
}

export function createOpacityOperations(ctx: Pick<EditorContext, 'graph' | 'undo' | 'state'>, updates: NodeUpdates): OpacityOperations {
  return {
    setOpacity(value, coalesceKey) {
      if (typeof value !== 'number' || !Number.isFinite(value)) return
      const opacity = Math.min(1, Math.max(0, value))
      const ids = [...ctx.state.selectedIds].filter((id) => {
        const node = ctx.graph.getNode(id)
        return node !== undefined && node.opacity !== opacity
      })
      if (ids.length === 0) return
      assertNodesEditable(ctx.graph, ids)
      ctx.undo.runBatch('Set opacity', () => ids.forEach((id) => updates.updateNodeWithUndo(id, { opacity }, 'Set opacity')), coalesceKey)
    },
  }
}
