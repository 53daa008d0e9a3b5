// The font-catalogue library's HTTP client. The build resolves the library's own `ofetch` import to this module
// (see catalogue-fetch-plugin.ts), so its requests go through the fetch function set here and the page's global
// fetch is never replaced.
import { createFetch } from 'ofetch'

let catalogueFetch: typeof fetch | undefined

/** Sets the function that carries every request of the catalogue library; none makes them fail. */
export function setCatalogueFetch(next: typeof fetch | undefined): void {
  catalogueFetch = next
}

const routedFetch: typeof fetch = (input, init) =>
  catalogueFetch ? catalogueFetch(input, init) : Promise.reject(new Error('No font proxy fetcher'))

export const ofetch = createFetch({ fetch: routedFetch, Headers: globalThis.Headers, AbortController: globalThis.AbortController })
export const $fetch = ofetch
