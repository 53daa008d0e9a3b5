// The one door from the web application to the native host. In the desktop window the host injects
// its bridge object before any page script runs; in a plain browser it is absent.

export type HostEventHandler = (payload: unknown) => void

/** What the native host (or a fake of it in tests) puts on the page's global scope. */
export interface HostBridge {
  /** Runs a native command. Resolves with JSON, `null` or an ArrayBuffer; rejects with the command's error value. */
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>
  /** Subscribes to a native event; returns the unsubscribe function. */
  listen(event: string, handler: HostEventHandler): () => void
}

export const HOST_BRIDGE_KEY = '__BRIVEL_HOST__'

declare global {
  interface Window {
    [HOST_BRIDGE_KEY]?: HostBridge
  }
}

function bridge(): HostBridge | undefined {
  if (typeof window === 'undefined') return undefined
  return window[HOST_BRIDGE_KEY]
}

/** True when the page runs inside the desktop host; asked anew at every call. */
export function isDesktopHost(): boolean {
  return bridge() !== undefined
}

export class HostUnavailableError extends Error {
  constructor(command: string) {
    super(`Desktop host is not available for command ${command}`)
    this.name = 'HostUnavailableError'
  }
}

export function invoke<T = unknown>(command: string, args?: Record<string, unknown>): Promise<T> {
  const host = bridge()
  if (!host) return Promise.reject(new HostUnavailableError(command))
  return host.invoke(command, args) as Promise<T>
}

/** Subscribes to a native event. Outside the desktop host nothing is ever delivered. */
export function listen(event: string, handler: HostEventHandler): () => void {
  const host = bridge()
  if (!host) return () => {}
  return host.listen(event, handler)
}

/** False in workers. */
export const IS_BROWSER = typeof window !== 'undefined'
/** The one test behind every choice between the desktop and the browser path, made once per page load. */
export const IS_DESKTOP = IS_BROWSER && isDesktopHost()
