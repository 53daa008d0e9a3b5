// Which faces of the active document's current page are missing or replaced, and the retry of their loading.
import { shallowRef, ref, type Ref, type ShallowRef } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { FontReport } from '../../render/fonts/font-report'

export interface FontStatusServices {
  report(store: EditorStore): FontReport
  localAccessState(): string
  requestLocalFontAccess(): Promise<unknown>
  resetWebFontFailures(family: string, style: string): void
  resetResolution(key: string): void
  loadFont(family: string, style: string, signal: AbortSignal): Promise<unknown>
}

export interface FontStatus {
  status: ShallowRef<FontReport | null>
  retrying: Ref<boolean>
  refresh(): void
  retry(): Promise<void>
  selectAffectedNodes(): void
  dispose(): void
}

const REFRESH_EVENTS = ['font:resolution-changed', 'graph:replaced', 'page:changed', 'node:created', 'node:deleted'] as const

/** What a report reads of a node: an update of anything else (a move, a colour) leaves it as it was. */
const REPORTED_FIELDS = ['type', 'name', 'fontFamily', 'fontWeight', 'italic', 'styleRuns', 'childIds', 'parentId'] as const

/** The resolution entry of a face: family trimmed and lower-cased, style lower-cased. */
export function faceResolutionKey(family: string, style: string): string {
  return `face:${family.trim().toLowerCase()}:${style.toLowerCase()}`
}

export function createFontStatus(store: EditorStore, services: FontStatusServices): FontStatus {
  const status = shallowRef<FontReport | null>(null)
  const retrying = ref(false)
  const refresh = () => void (status.value = services.report(store))
  // A report reads the whole page: node events come by the thousand when a page is built, so they
  // ask for one report after the current task's work, not one each.
  let scheduled = false
  let disposed = false
  const refreshSoon = () => {
    if (scheduled) return
    scheduled = true
    queueMicrotask(() => {
      scheduled = false
      if (!disposed) refresh()
    })
  }
  const offs = [
    ...REFRESH_EVENTS.map((name) => store.onEditorEvent(name, refreshSoon)),
    store.onEditorEvent('node:updated', (_id, changes) => {
      if (REPORTED_FIELDS.some((field) => field in changes)) refreshSoon()
    }),
  ]
  refresh()

  async function retry(): Promise<void> {
    if (retrying.value) return
    retrying.value = true
    const preparation = store.preparationController.begin({ kind: 'font-retry', phase: 'resolving-fonts' })
    try {
      if (services.localAccessState() === 'prompt') await services.requestLocalFontAccess().catch(() => undefined)
      const issues = status.value?.issues ?? []
      await Promise.all(
        issues.map((issue) => {
          services.resetWebFontFailures(issue.family, issue.style)
          services.resetResolution(faceResolutionKey(issue.family, issue.style))
          return services.loadFont(issue.family, issue.style, preparation.signal)
        }),
      )
      for (const renderer of store.canvasRenderers) renderer.invalidateAllPictures()
      store.layout.computeAllLayouts(store.graph, store.state.currentPageId)
      preparation.update({ phase: 'preparing-render' })
      store.requestRender()
      if (store.renderer) await store.preparationController.waitForPresentation(preparation.id, store.state.sceneVersion)
      refresh()
      preparation.complete()
    } catch (error) {
      if (!preparation.signal.aborted) {
        preparation.fail({ code: 'font-failed', message: error instanceof Error ? error.message : String(error), retryable: true })
      }
    } finally {
      retrying.value = false
    }
  }

  return {
    status,
    retrying,
    refresh,
    retry,
    selectAffectedNodes(): void {
      const ids = new Set((status.value?.issues ?? []).flatMap((issue) => issue.nodeIds))
      store.setSelectedIds(ids)
    },
    dispose: () => {
      disposed = true
      offs.forEach((off) => off())
    },
  }
}
