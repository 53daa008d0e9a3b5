// Renaming one layer, or the selection by a pattern.
import { assertLibraryEditable, assertNodesEditable } from '../../graph/components/library-guard'
import type { SceneNode } from '../../graph/nodes/node-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import { compileRenamePattern, renamedNames, type RenameError, type RenameRule } from './rename-pattern'
import { typeDisplayName, type StructureContext } from './structure-rules'

/** The preview answers for this many layers at most; renaming itself covers the whole selection. */
export const MAX_RENAME_PREVIEW = 500

export interface RenamePreview {
  names: Map<string, string>
  error: RenameError | null
}

export function createRenameOperations(ctx: StructureContext) {
  const selectedNodes = (graph: SceneGraph): SceneNode[] => [...ctx.state.selectedIds].flatMap((id) => graph.getNode(id) ?? [])

  const writeNames = (graph: SceneGraph, names: ReadonlyMap<string, string>) => {
    for (const [id, name] of names) graph.updateNode(id, { name })
    ctx.requestRender()
  }

  return {
    previewRenameSelected(rule: RenameRule): RenamePreview {
      const pattern = compileRenamePattern(rule)
      if (typeof pattern === 'string') return { names: new Map(), error: pattern }
      const nodes = selectedNodes(ctx.graph)
      // The numbering still counts the whole selection, so the preview shows the names renaming gives.
      const shown = nodes.slice(0, MAX_RENAME_PREVIEW)
      const names = renamedNames(shown, rule, pattern, nodes.length)
      return { names: new Map(shown.map((node, k) => [node.id, names[k] as string])), error: null }
    },

    renameSelected(rule: RenameRule): void {
      const graph = ctx.graph
      const nodes = selectedNodes(graph)
      const pattern = compileRenamePattern(rule)
      if (nodes.length === 0 || typeof pattern === 'string') return
      assertNodesEditable(graph, nodes.map((node) => node.id))
      const names = renamedNames(nodes, rule, pattern)
      const before = new Map(nodes.map((node) => [node.id, node.name]))
      const after = new Map(nodes.map((node, k) => [node.id, names[k] as string]))
      writeNames(graph, after)
      ctx.undo.push({ label: 'Rename selection', forward: () => writeNames(graph, after), inverse: () => writeNames(graph, before) })
    },

    renameNode(id: string, name: string): void {
      const graph = ctx.graph
      const node = graph.getNode(id)
      if (!node) return
      assertLibraryEditable(graph, id)
      const trimmed = String(name ?? '').trim()
      graph.updateNode(id, { name: trimmed === '' ? typeDisplayName(node.type) : trimmed })
      ctx.requestRender()
    },
  }
}
