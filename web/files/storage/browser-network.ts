// The page's network state as the outbox pump reads it: the browser's online flag and its
// `online` and `offline` events.
import type { NetworkState } from './storage-sync'

export const browserNetwork: NetworkState = {
  isOnline: () => typeof navigator === 'undefined' || navigator.onLine !== false,
  watch(onOnline, onOffline) {
    if (typeof window === 'undefined') return () => {}
    window.addEventListener('online', onOnline)
    window.addEventListener('offline', onOffline)
    return () => {
      window.removeEventListener('online', onOnline)
      window.removeEventListener('offline', onOffline)
    }
  },
}
