import type { PreparationPhase } from '../../../platform/diagnostics/diagnostics-sink'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { EditorContext } from '../editor-context'
import type { PageFonts, PageTextScan } from '../services/page-fonts'
import { limitConcurrency } from '../utilities/concurrency-limiter'
import type { PageViewports } from './page-viewports'
import { runStepsInSlices, unseenSteps } from './run-in-slices'

const FONT_LOADS_AT_ONCE = 4

export interface PageProgress {
  phase: Extract<PreparationPhase, 'populating-page' | 'resolving-fonts' | 'resolving-fallbacks' | 'layout'>
  detail: string
  completed?: number
  total?: number
}

export interface PreparePageOptions {
  signal?: AbortSignal
  onProgress?: (progress: PageProgress) => void
  /**
   * The graph is shown nowhere yet (an open prepares its first page before handing the graph over):
   * the page is laid out whether or not anything on it was built now, announcing nothing.
   */
  unshown?: boolean
  /** The page was prepared on this very graph before it came here (by an open): it is only shown. */
  prepared?: boolean
}

/** A successful preparation; only the newest generation may be shown. */
export interface PreparedPage {
  pageId: string
  generation: number
}

export interface PagePreparationServices {
  viewports: PageViewports
  fonts: PageFonts
  /** Builds pages of a lazily imported document, in slices where it can; true when anything was built. */
  populatePages(graph: SceneGraph, pageIds: string[]): boolean | Promise<boolean>
}

/**
 * Switching pages in two steps: `preparePage` builds, fonts and lays out a page, `commitPageSwitch`
 * shows it. Every preparation takes a new generation, so when two overlap the newest wins and the
 * older one ends with null.
 */
export class PagePreparation {
  private generation = 0

  constructor(
    private readonly context: EditorContext,
    private readonly services: PagePreparationServices,
  ) {}

  async preparePage(pageId: string, options: PreparePageOptions = {}): Promise<PreparedPage | null> {
    const { signal, onProgress } = options
    const graph = this.context.graph
    const page = graph.getNode(pageId)
    if (page?.type !== 'CANVAS') return null
    const generation = ++this.generation
    const stale = () => generation !== this.generation
    signal?.throwIfAborted()
    if (options.prepared) return { pageId, generation }
    onProgress?.({ phase: 'populating-page', detail: page.name })
    const built = await this.services.populatePages(graph, [pageId])
    signal?.throwIfAborted()
    if (stale()) return null
    await this.resolveFonts(graph, page.childIds, page.name, options)
    signal?.throwIfAborted()
    if (stale()) return null
    const unseen = built || options.unshown === true
    if (this.context.getRenderer() || unseen) {
      onProgress?.({ phase: 'layout', detail: page.name })
      const steps = this.context.layout.layoutSteps(graph, pageId)
      // A page just built, or on a graph nobody shows yet, is unseen: its layout announces nothing either.
      await runStepsInSlices(unseen ? unseenSteps(graph, steps) : steps)
    }
    signal?.throwIfAborted()
    return stale() ? null : { pageId, generation }
  }

  /** Shows a prepared page unless a newer preparation started since, or the page is gone. */
  commitPageSwitch(prepared: PreparedPage): boolean {
    const { state } = this.context
    if (prepared.generation !== this.generation || this.context.graph.getNode(prepared.pageId)?.type !== 'CANVAS') return false
    this.services.viewports.saveCurrentPageViewport()
    const previous = state.currentPageId
    state.currentPageId = prepared.pageId
    state.enteredContainerId = null
    this.context.setSelectedIds(new Set())
    this.services.viewports.restorePageViewport(prepared.pageId)
    if (prepared.pageId !== previous) this.context.emitEditorEvent('page:changed', prepared.pageId, previous)
    this.context.requestRender()
    return true
  }

  /** Done when the page is shown or superseded; an aborted or failed preparation fails the switch. */
  async switchPage(pageId: string, options: PreparePageOptions = {}): Promise<void> {
    const prepared = await this.preparePage(pageId, options)
    if (prepared) this.commitPageSwitch(prepared)
  }

  /** Every preparation in flight ends with null, and no page remembers its view. */
  clearPageViewports(): void {
    this.generation += 1
    this.services.viewports.clear()
  }

  private async resolveFonts(graph: SceneGraph, rootIds: readonly string[], pageName: string, options: PreparePageOptions): Promise<void> {
    const { signal, onProgress } = options
    const { fonts } = this.services
    const scan = await runStepsInSlices(fonts.scanTextSteps(graph, rootIds))
    signal?.throwIfAborted()
    const total = scan.faces.length
    let completed = 0
    onProgress?.({ phase: 'resolving-fonts', detail: pageName, completed: 0, total })
    fonts.holdNodes(scan.textNodeIds)
    try {
      const load = limitConcurrency(async (family: string, style: string): Promise<boolean> => {
        signal?.throwIfAborted()
        let loaded = false
        try {
          loaded = (await this.context.loadFont(family, style, scan.characters, signal)) !== undefined
        } catch (error) {
          if (signal?.aborted) throw error
        }
        signal?.throwIfAborted()
        completed += 1
        onProgress?.({ phase: 'resolving-fonts', detail: `${family} ${style}`, completed, total })
        return loaded
      }, FONT_LOADS_AT_ONCE)
      const results = await Promise.all(scan.faces.map((face) => load(face.family, face.style)))
      signal?.throwIfAborted()
      const covered = await this.resolveFallbacks(graph, scan, pageName, options)
      if (results.every(Boolean) && covered) {
        const renderer = this.context.getRenderer()
        for (const id of scan.textNodeIds) renderer?.invalidateNodePicture(id)
      }
    } finally {
      fonts.releaseNodes(scan.textNodeIds)
      this.context.getRenderer()?.invalidateAllPictures()
    }
  }

  /** True when every script the text needs has at least one fallback family. */
  private async resolveFallbacks(graph: SceneGraph, scan: PageTextScan, detail: string, options: PreparePageOptions): Promise<boolean> {
    const { signal, onProgress } = options
    const scripts = this.services.fonts.fallbackScripts(graph, scan)
    onProgress?.({ phase: 'resolving-fallbacks', detail, completed: 0, total: scripts.length })
    const found = scripts.length > 0 ? await this.services.fonts.ensureFallbacks(scripts, scan.characters, signal) : new Map()
    signal?.throwIfAborted()
    onProgress?.({ phase: 'resolving-fallbacks', detail, completed: scripts.length, total: scripts.length })
    return scripts.every((script) => (found.get(script)?.length ?? 0) > 0)
  }
}
