// The font-catalogue library's HTTP client. The build resolves the library's own `ofetch` import to this module
// (see catalogue-fetch-plugin.ts), so its requests go through the fetch function set here and the page's global
// fetch is never replaced.
import { createFetch } from 'ofetch'

let catalogueFetch: typeof fetch | undefined

/** Sets the function that carries every request of the catalogue library; none makes them fail. */
export function setCatalogueFetch(next: typeof fetch | undefined): void {
  catalogueFetch = next
}

let unreachable = false

/**
 * False once a catalogue request failed for want of a network (or the browser says it is offline): the
 * catalogues are then left alone, quietly, until `resetCatalogueReachability` (a retry, or the network back).
 */
export function catalogueReachable(): boolean {
  if (typeof navigator !== 'undefined' && navigator.onLine === false) markUnreachable(new Error('The browser is offline'))
  return !unreachable
}

export function resetCatalogueReachability(): void {
  unreachable = false
}

function markUnreachable(error: unknown): void {
  if (unreachable) return
  unreachable = true
  console.warn('[Fonts] The online font catalogues cannot be reached; fonts are not downloaded until a retry.', error)
}

if (typeof window !== 'undefined') window.addEventListener('online', resetCatalogueReachability)

const routedFetch: typeof fetch = async (input, init) => {
  if (!catalogueFetch) throw new Error('No font proxy fetcher')
  if (unreachable) throw new Error('The online font catalogues cannot be reached')
  try {
    return await catalogueFetch(input, init)
  } catch (error) {
    // A rejected fetch (not an HTTP error status) means no route to the service.
    if (!init?.signal?.aborted) markUnreachable(error)
    throw error
  }
}

export const ofetch = createFetch({ fetch: routedFetch, Headers: globalThis.Headers, AbortController: globalThis.AbortController })
export const $fetch = ofetch
