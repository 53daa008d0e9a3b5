import { findCoverPage } from '../../graph/tree/cover-page'
import type { CoverThumbnails } from '../services/cover-thumbnails'
import type { EditorStore } from '../store/editor-store'
import type { DocumentReading } from '../services/document-reading'
import { runStepsInSlices, unseenSteps } from '../pages/run-in-slices'

export const RENDERER_CHECKS = 240
export const RENDERER_CHECK_INTERVAL_MS = 250

const FAILED = '[Recent files] Failed to cache the Cover thumbnail'

/**
 * Keeps the cover thumbnails of opened `.fig` files: one is drawn when missing, and again whenever
 * the document's cover page is shown. A thumbnail never fails an open: every failure is only logged.
 */
export class CoverThumbnailKeeper {
  private readonly listeners = new Map<EditorStore, () => void>()

  constructor(
    private readonly thumbnails: CoverThumbnails | undefined,
    private readonly populatePages: DocumentReading['populatePages'],
  ) {}

  async cache(path: string, store: EditorStore): Promise<void> {
    if (!this.thumbnails || (await this.thumbnails.has(path))) return
    const cover = findCoverPage(store.graph)
    if (!cover) return
    for (let check = 0; !store.renderer && check < RENDERER_CHECKS; check++) {
      await new Promise((wake) => setTimeout(wake, RENDERER_CHECK_INTERVAL_MS))
    }
    const renderer = store.renderer
    if (!renderer) {
      console.info('[Recent files] Cover thumbnail skipped because the renderer was unavailable')
      return
    }
    // Opening leaves the cover of a large file to be built when needed: here, or when shown.
    const { graph } = store
    if (await this.populatePages(graph, [cover.id])) await runStepsInSlices(unseenSteps(graph, store.layout.layoutSteps(graph, cover.id)))
    const image = await this.thumbnails.render(graph, cover.id, renderer, store.context.getCk())
    if (!image) {
      console.info('[Recent files] Cover thumbnail skipped because the Cover page was empty')
      return
    }
    await this.thumbnails.store(path, image)
  }

  /** Caches without waiting; a failure is logged. */
  refresh(path: string, store: EditorStore): void {
    this.cache(path, store).catch((error: unknown) => console.warn(FAILED, error))
  }

  /** Replaces the store's listener: the thumbnail is cached again whenever the cover page becomes current. */
  listen(path: string, store: EditorStore): void {
    this.forget(store)
    const cover = this.thumbnails && findCoverPage(store.graph)
    if (!cover) return
    this.listeners.set(
      store,
      store.onEditorEvent('page:changed', (pageId) => {
        if (pageId === cover.id) this.refresh(path, store)
      }),
    )
  }

  forget(store: EditorStore): void {
    this.listeners.get(store)?.()
    this.listeners.delete(store)
  }
}
