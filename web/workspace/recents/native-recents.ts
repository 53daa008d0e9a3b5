// The desktop's native Open Recent submenu: rebuilt from the recent local paths whenever they change,
// and its items ("open-recent:<index>", "Clear Menu") answered from the list.
import { watch } from 'vue'
import { invoke } from '../../platform/host/host'
import { onMenuEvent } from '../menus/menu-events'
import { clearRecentDocuments, forgetLocalDocument, recentLocalPathAt, recentLocalPaths } from './recent-documents'

const OPEN_RECENT = /^open-recent:(\d+)$/

export interface NativeRecentsOptions {
  /** Opens a path; a rejection means it could not be opened (and has been reported). */
  openPath(path: string): Promise<void>
  /** The native menu came back rebuilt: its check marks need sending again. */
  afterRebuild?(): void
}

export function installNativeRecents(options: NativeRecentsOptions): void {
  watch(
    () => [...recentLocalPaths.value],
    (paths) => {
      invoke('set_recent_files', { paths })
        .then(() => options.afterRebuild?.())
        .catch((error: unknown) => console.error('[Recent files] Failed to update the native Open Recent menu:', error))
    },
    { immediate: true },
  )
  onMenuEvent((id) => {
    if (id === 'clear-recent-files') {
      clearRecentDocuments().catch((error: unknown) => console.error('[Recent files] Clearing failed:', error))
      return
    }
    const match = OPEN_RECENT.exec(id)
    const path = match ? recentLocalPathAt(Number(match[1])) : undefined
    if (path === undefined) return
    // A recent file that cannot be opened any more leaves the list.
    options.openPath(path).catch(() => forgetLocalDocument(path))
  })
}
