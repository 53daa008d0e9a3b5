import { errorMessage } from '../../../platform/error-message'
import type { PreparationPhase } from '../../../platform/diagnostics/diagnostics-sink'
import type { EditorCore } from '../editor-core'
import type { PageProgress } from '../pages/page-preparation'
import { isOperationTimeout } from '../pages/with-timeout'
import type { PreparationController, PreparationHandle } from '../preparation/preparation-controller'
import type { ProgressUnit } from '../preparation-events'
import type { NoticeKind } from '../services/store-services'

export interface StorePageSwitchOptions {
  /** The preparation of a larger operation (an open); the switch then neither completes nor fails it. */
  preparation?: PreparationHandle
  onProgress?: (progress: PageProgress) => void
  /** The page was prepared on this very graph before the store took it (by an open): it is only shown. */
  prepared?: boolean
}

export interface PageSwitchDeps {
  core: EditorCore
  preparations: PreparationController
  notify(kind: NoticeKind, message: string): void
}

function unitOf(phase: PreparationPhase): ProgressUnit | undefined {
  if (phase === 'resolving-fonts') return 'fonts'
  if (phase === 'populating-page') return 'pages'
  return undefined
}

/**
 * A page switch reported as a preparation. It waits for the canvas to present the new page only when a
 * scene renderer is attached: without one nothing would ever present, and the wait could only time out.
 */
export async function switchPageWithPreparation(deps: PageSwitchDeps, pageId: string, options: StorePageSwitchOptions = {}): Promise<void> {
  const { core, preparations } = deps
  const owned = !options.preparation
  const coming = owned ? preparations.documentComingIn() : null
  if (coming) {
    // Chosen while the document is still coming in: shown once it is in, if the page is still there.
    await coming
    if (!core.graph.getNode(pageId)) return
  }
  const handle =
    options.preparation ?? preparations.begin({ kind: 'page-switch', phase: 'populating-page', subject: core.graph.getNode(pageId)?.name ?? null })
  const { signal } = handle
  try {
    const prepared = await core.preparePage(pageId, {
      signal,
      prepared: options.prepared,
      onProgress: (progress) => {
        options.onProgress?.(progress)
        handle.update({ ...progress, unit: unitOf(progress.phase) })
      },
    })
    signal.throwIfAborted()
    if (prepared && core.commitPageSwitch(prepared)) {
      handle.update({ phase: 'preparing-render', detail: core.graph.getNode(pageId)?.name ?? null })
      if (core.renderer) await preparations.waitForPresentation(handle.id, core.state.sceneVersion)
      signal.throwIfAborted()
    }
  } catch (error) {
    if (signal.aborted) throw error
    if (owned) {
      const message = errorMessage(error)
      const timedOut = isOperationTimeout(error)
      handle.fail({ code: timedOut ? 'render-failed' : 'layout-failed', message, retryable: true })
      if (timedOut) deps.notify('error', `Operation failed: ${message}`)
    }
    throw error
  }
  if (owned) handle.complete()
}
