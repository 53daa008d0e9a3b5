/** Name of the window event that reports the life of a document's decode session. */
export const FIG_SESSION_EVENT = 'zavezadudove:fig-population-worker'

export type FigSessionEventDetail =
  | { event: 'registered' }
  | { event: 'fallback'; reason: 'oversized' | 'worker-error' }
  | { event: 'stale'; reason: 'graph-mutation' }
  | { event: 'terminated' }

export function dispatchFigSessionEvent(detail: FigSessionEventDetail): void {
  if (typeof globalThis.dispatchEvent === 'function' && typeof CustomEvent === 'function') {
    globalThis.dispatchEvent(new CustomEvent(FIG_SESSION_EVENT, { detail }))
  }
}
