// `window.zavezaDudove`: the page's automation object. Scripts and the automation link reach the
// active editor store through it; other areas add their own members (chat transport, file opening).

export const STORE_NOT_INITIALIZED = 'Brivel Design store not initialized'

export interface AutomationHandle {
  getStore(): unknown
  [member: string]: unknown
}

declare global {
  interface Window {
    zavezaDudove?: AutomationHandle
  }
}

let activeStore: unknown
let hasActiveStore = false

function getStore(): unknown {
  if (!hasActiveStore) throw new Error(STORE_NOT_INITIALIZED)
  return activeStore
}

/** The page's handle, created on first use and never replaced; undefined outside a browser window. */
export function automationHandle(): AutomationHandle | undefined {
  if (typeof window === 'undefined') return undefined
  const handle = (window.zavezaDudove ??= { getStore })
  handle.getStore ??= getStore
  return handle
}

/** Called on every tab activation with that tab's editor store. */
export function registerActiveStore(store: unknown): void {
  activeStore = store
  hasActiveStore = true
  automationHandle()
}

automationHandle()
