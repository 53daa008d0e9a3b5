// Images a Figma paste refers to but the document lacks: fetched where the editor can, reported otherwise.
import { insertOutsideImages } from '../../graph/copying/outside-input'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { ClipboardContext } from './clipboard-context'

function missingKeys(graph: SceneGraph, ids: readonly string[]): string[] {
  const keys = new Set<string>()
  for (const id of ids) {
    const node = graph.getNode(id)
    for (const each of node ? [node, ...graph.flattenTree(id).map((entry) => entry.node)] : []) {
      for (const fill of each.fills) if (fill.type === 'IMAGE' && fill.imageHash && !graph.images.has(fill.imageHash)) keys.add(fill.imageHash)
    }
  }
  return [...keys]
}

export async function fetchMissingImages(ctx: ClipboardContext, fileKey: string | null, ids: readonly string[]): Promise<void> {
  const graph = ctx.graph
  const missing = missingKeys(graph, ids)
  if (missing.length === 0) return
  const resolve = ctx.resolveFigmaClipboardImages
  if (resolve && fileKey !== null) {
    try {
      // Checked against their keys and never replacing an image the table holds.
      await insertOutsideImages(graph, await resolve(fileKey, missing))
    } catch (error) {
      console.warn('Failed to fetch Figma clipboard images', error)
    }
  }
  const left = missingKeys(graph, ids).length
  if (left > 0) ctx.emitEditorEvent('clipboard:images-missing', { total: missing.length, missing: left, fetchAttempted: resolve !== null && fileKey !== null })
}
