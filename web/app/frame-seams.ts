// Services that the frame starts at their place in the boot order and in the root component, but
// that other areas of the application build. Each gets its body when its area lands; until then it
// does nothing.
import { proxyFetch } from '../platform/http/proxy-fetch'
import { connectDesktopFontServices, initializeFonts } from '../render/fonts/fonts-api'
import { isDesktopHost } from '../platform/host/host'
import { appCacheFiles } from '../platform/plugins/cache-files'
import { useTabsStore } from './tabs'
import { startStoragePump } from './storage-assembly'
import { provideEditor } from '../canvas/editor-injection'
import { editorStoreProxy } from '../model/editor/tabs/current-store'
import { installShellMenuHandlers as installPageMenuHandlers } from '../workspace/menus/menu-dispatchers'
import { updatesMessages } from '../workspace/messages/namespaces/updates'
import { openDocuments } from './open-documents'
import { checkForUpdates } from './updates/update-check'
import { installNativeRecents } from '../workspace/recents/native-recents'
import { registerWorkspaceNotices } from '../workspace/shell/workspace-notices'
import { openDocumentPath, reportOpenFailure } from './open-document-path'
import { toast } from './toasts/toast-queue'

/** Starts loading fonts (on the desktop from the system font service). Boot does not await it. */
export async function initFonts(): Promise<void> {
  // On the desktop the caches are files in the app's data folder, and font catalogues are reached through the
  // native proxy like every other outside request.
  if (isDesktopHost())
    connectDesktopFontServices({ cacheFiles: appCacheFiles, webFontTransport: (input, init) => proxyFetch(input, init) })
  await initializeFonts()
}

/** Provides the active tab's editor store to the whole component tree. */
export function provideActiveEditor(): void {
  provideEditor(editorStoreProxy)
}

/** The page is being hidden: every open tab writes its crash-recovery snapshot now. */
export function prepareTabsForReload(): void {
  useTabsStore()
    .prepareForReload()
    .catch((error: unknown) => console.error('[Recovery] Writing the snapshots of the open tabs failed:', error))
}

/** Starts the pump that syncs locally kept documents with cloud storage. */
export function startStorageSyncPump(): void {
  startStoragePump()
}

/** Desktop only: handles the native menu items that act at shell level and keeps its check marks true. */
export function installShellMenuHandlers(): void {
  const tabs = useTabsStore()
  const resendChecks = installPageMenuHandlers(openDocuments(tabs), {
    'check-updates': () => void checkForUpdates({ silent: false, messages: updatesMessages }),
  })
  installNativeRecents({
    async openPath(path) {
      try {
        await openDocumentPath(tabs, path)
      } catch (error) {
        reportOpenFailure(path.split(/[/\\]/).pop() || path, error)
        throw error
      }
    },
    afterRebuild: resendChecks,
  })
}

/** The toasts the workspace layer shows. */
export function installWorkspaceNotices(): void {
  registerWorkspaceNotices({ error: (message) => toast.error(message), info: (message) => toast.info(message) })
}
