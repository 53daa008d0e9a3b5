import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { EditorCore } from '../editor-core'
import type { PreparationHandle } from '../preparation/preparation-controller'
import type { EditorStore } from '../store/editor-store'

export const IMPORTED_PAGE_SUPERSEDED = 'Imported page preparation was superseded'

/**
 * Moves a decoded graph into a store under the open's preparation: its first page is built, its fonts
 * loaded and laid out on a core without canvas, where no layout reaches a listener; the store takes
 * the graph with an empty history and selection, the caller records the source, and the store shows
 * the first page as prepared.
 */
export async function materializeGraph(
  store: EditorStore,
  graph: SceneGraph,
  recordSource: () => void,
  preparation: PreparationHandle,
  createHeadlessCore: (graph: SceneGraph) => EditorCore,
): Promise<void> {
  const { signal } = preparation
  preparation.update({ phase: 'materializing', detail: store.state.documentName })
  const firstPage = graph.getPages()[0]
  const shownId = firstPage?.id ?? graph.rootId
  const headless = createHeadlessCore(graph)
  try {
    if (firstPage) {
      const prepared = await headless.preparePage(shownId, {
        signal,
        unshown: true,
        onProgress: (progress) => preparation.update({ ...progress, unit: progress.phase === 'resolving-fonts' ? 'fonts' : undefined }),
      })
      if (!prepared) throw new Error(IMPORTED_PAGE_SUPERSEDED)
    }
  } finally {
    headless.dispose()
  }
  signal.throwIfAborted()
  store.replaceGraph(graph)
  store.undo.clear()
  store.setSelectedIds(new Set())
  signal.throwIfAborted()
  recordSource()
  signal.throwIfAborted()
  preparation.update({ phase: 'populating-page', detail: firstPage?.name ?? null })
  await store.switchPage(shownId, { preparation, prepared: firstPage !== undefined })
  signal.throwIfAborted()
  preparation.update({ phase: 'preparing-render', detail: store.state.documentName })
  // Once the canvas had a frame to report its size.
  void store.fitCurrentPageToViewport()
}
