import { hasKey } from '../../graph/nodes/dict'
import { assertLibraryEditable } from '../../graph/components/library-guard'
import { bindVariable as bindInGraph, unbindVariable as unbindInGraph } from '../../graph/variables/variable-binding'
import type { EditorContext } from '../editor-context'

export interface VariableBindingOperations {
  /** Binds a node field to a variable as one step; the graph's validation error reaches the caller. */
  bindVariable(id: string, path: string, variableId: string): void
  unbindVariable(id: string, path: string): void
}

function errorMessage(error: unknown): string {
  return error instanceof Error ? error.message : String(error)
}

/**
 * Binding steps survive a graph that changed since they were recorded (a deleted variable, a shorter
 * paint list): the failure is logged and the undo or redo still completes.
 */
export function createVariableBindingOperations(ctx: Pick<EditorContext, 'graph' | 'undo' | 'requestRender'>): VariableBindingOperations {
  const guarded = (message: string, action: () => void) => () => {
    try {
      action()
    } catch (error) {
      console.warn(message, errorMessage(error))
    }
    ctx.requestRender()
  }

  return {
    bindVariable(id, path, variableId) {
      const graph = ctx.graph
      const node = graph.getNode(id)
      if (!node) return
      assertLibraryEditable(graph, id)
      const previous = hasKey(node.boundVariables, path) ? node.boundVariables[path] : undefined
      bindInGraph(graph, id, path, variableId)
      ctx.undo.push({
        label: 'Bind variable',
        forward: guarded('Redo bindVariable failed:', () => bindInGraph(graph, id, path, variableId)),
        inverse: guarded('Undo bindVariable failed:', () =>
          previous === undefined ? unbindInGraph(graph, id, path) : bindInGraph(graph, id, path, previous),
        ),
      })
      ctx.requestRender()
    },

    unbindVariable(id, path) {
      const graph = ctx.graph
      const previous = graph.getNode(id)?.boundVariables
      if (!previous || !hasKey(previous, path)) return
      assertLibraryEditable(graph, id)
      const variableId = previous[path] as string
      unbindInGraph(graph, id, path)
      ctx.undo.push({
        label: 'Unbind variable',
        forward: guarded('Redo unbindVariable failed:', () => unbindInGraph(graph, id, path)),
        inverse: guarded('Undo unbindVariable failed:', () => bindInGraph(graph, id, path, variableId)),
      })
      ctx.requestRender()
    },
  }
}
