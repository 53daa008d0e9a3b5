// Closing the window never drops unsaved work silently. The desktop host holds the window's close
// request while the page says it has unsaved work and hands the request to the page, which asks
// Save / Don't Save / Cancel and closes the window itself; a browser shows its own leave prompt.
import { watch } from 'vue'
import type { TabsStore } from '../model/editor/tabs/tabs-store'
import { invoke, isDesktopHost, listen } from '../platform/host/host'

export const CLOSE_REQUESTED_EVENT = 'close-requested'

export function installWindowCloseGuard(tabs: TabsStore): () => void {
  const unsaved = () => tabs.tabs.value.some((tab) => tab.hasUnsavedChanges)
  if (!isDesktopHost()) {
    const onBeforeUnload = (event: BeforeUnloadEvent) => {
      if (unsaved()) event.preventDefault()
    }
    window.addEventListener('beforeunload', onBeforeUnload)
    return () => window.removeEventListener('beforeunload', onBeforeUnload)
  }
  const report = (error: unknown) => console.error('[Window] Closing failed:', error)
  const stopWatching = watch(unsaved, (enabled) => void invoke('set_close_guard', { enabled }).catch(report), { immediate: true })
  const stopListening = listen(CLOSE_REQUESTED_EVENT, () => {
    tabs
      .settleUnsaved()
      .then((close) => (close ? invoke('close_window') : undefined))
      .catch(report)
  })
  return () => {
    stopWatching()
    stopListening()
  }
}
