// The browser build works offline through a service worker that pre-caches the whole build. The
// desktop host serves the files itself, so no worker is registered there.
import { isDesktopHost } from '../platform/host/host'

export const OFFLINE_WORKER_URL = '/sw.js'

/** Registers the worker at once (not after the load event); answers whether it was asked to. */
export function registerOfflineWorker(
  container: ServiceWorkerContainer | undefined = globalThis.navigator?.serviceWorker,
): boolean {
  if (isDesktopHost() || !container) return false
  container.register(OFFLINE_WORKER_URL, { scope: '/' }).catch((error: unknown) => {
    console.warn('[Offline] Service worker registration failed:', error)
  })
  return true
}
