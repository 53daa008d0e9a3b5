// The fetch function for remote font requests: only HTTPS to the known catalogue hosts, at most 8 MiB a response.
// The browser wraps the page's fetch with it and the desktop the host's HTTP proxy, so both paths obey one policy.
import { concatBytes } from '../../platform/bytes'

export type RemoteFetch = (input: string, init?: RequestInit) => Promise<Response>

export const WEB_FONT_HOSTS: readonly string[] = [
  'fonts.googleapis.com',
  'fonts.google.com',
  'fonts.gstatic.com',
  'api.fontsource.org',
  'cdn.jsdelivr.net',
]
export const WEB_FONT_RESPONSE_LIMIT = 8 * 1024 * 1024
const SIZE_LIMIT_MESSAGE = 'Web font response exceeds the size limit'

async function readCapped(response: Response): Promise<Uint8Array<ArrayBuffer>> {
  const length = Number(response.headers.get('content-length'))
  if (Number.isFinite(length) && length > WEB_FONT_RESPONSE_LIMIT) throw new Error(SIZE_LIMIT_MESSAGE)
  const reader = response.body?.getReader()
  const chunks: Uint8Array[] = []
  let total = 0
  for (;;) {
    const part = reader ? await reader.read() : { done: true as const, value: undefined }
    if (part.done) break
    total += part.value.byteLength
    if (total > WEB_FONT_RESPONSE_LIMIT) {
      await reader?.cancel()
      throw new Error(SIZE_LIMIT_MESSAGE)
    }
    chunks.push(part.value)
  }
  return concatBytes(chunks)
}

export function guardWebFontFetch(transport: RemoteFetch, pageOrigin?: string): RemoteFetch {
  return async (input, init) => {
    const url = new URL(input, pageOrigin)
    if (pageOrigin && url.origin === new URL(pageOrigin).origin) return transport(input, init)
    if (url.protocol !== 'https:' || !WEB_FONT_HOSTS.includes(url.hostname)) {
      throw new Error(`Unsupported web font host: ${url.hostname}`)
    }
    const response = await transport(url.href, init)
    const body = await readCapped(response)
    const answer = new Response(response.status === 204 || response.status === 304 ? null : body, {
      status: response.status,
      statusText: response.statusText,
      headers: response.headers,
    })
    Object.defineProperty(answer, 'url', { value: response.url || url.href })
    return answer
  }
}
