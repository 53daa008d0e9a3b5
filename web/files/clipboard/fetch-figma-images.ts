// Images a Figma paste refers to but does not carry, asked of Figma's image service by file key and
// SHA-1. Every answered address and every download is checked: a paste never brings in bytes that
// are not the image it names.
import { sha1Hex } from '../../model/graph/copying/outside-input'
import { isLoopbackHttp } from '../../platform/settings/figma-image-service'

export type FetchLike = (input: string, init?: RequestInit, maxResponseBytes?: number, timeoutMs?: number) => Promise<Response>

export interface FigmaImageFetchOptions {
  fetch: FetchLike
  /** The image service's address, read at each request. */
  serviceURL: () => string
  warn?: (message: string, error?: unknown) => void
}

export const FILE_KEY = /^[A-Za-z0-9_-]{1,128}$/
const IMAGE_KEY = /^[0-9a-f]{40}$/
const TIMEOUT_MS = 15_000
const PARALLEL = 6
const MAX_IMAGE_BYTES = 50 * 1024 * 1024

async function cappedBody(response: Response): Promise<Uint8Array> {
  const declared = Number(response.headers.get('content-length'))
  if (declared > MAX_IMAGE_BYTES) throw new Error('Image is too large')
  const reader = response.body?.getReader()
  if (!reader) return new Uint8Array(0)
  const parts: Uint8Array[] = []
  let total = 0
  for (;;) {
    const { done, value } = await reader.read()
    if (done) break
    total += value.byteLength
    if (total > MAX_IMAGE_BYTES) {
      await reader.cancel()
      throw new Error('Image is too large')
    }
    parts.push(value)
  }
  const bytes = new Uint8Array(total)
  let offset = 0
  for (const part of parts) {
    bytes.set(part, offset)
    offset += part.byteLength
  }
  return bytes
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
}

/** hash → address from the service's answer, only addresses a download may go to. */
function imageAddresses(answer: unknown, allowLoopback: boolean): Map<string, URL> {
  if (!isObject(answer) || answer.error === true || (typeof answer.status === 'number' && answer.status !== 200) || !isObject(answer.meta)) {
    throw new Error('Figma returned an invalid image response')
  }
  const urls = answer.meta.s3_urls
  if (!isObject(urls)) throw new Error('Figma returned an invalid image URL map')
  const addresses = new Map<string, URL>()
  for (const [hash, address] of Object.entries(urls)) {
    if (typeof address !== 'string' || !URL.canParse(address)) continue
    const url = new URL(address)
    if (url.protocol === 'https:' || (allowLoopback && isLoopbackHttp(url))) addresses.set(hash.toLowerCase(), url)
  }
  return addresses
}

/** The function the editor calls with a pasted file key and the image keys it lacks. */
export function createFigmaImageFetcher(options: FigmaImageFetchOptions) {
  const warn = options.warn ?? ((message, error) => console.warn(message, error))
  return async function fetchFigmaClipboardImages(fileKey: string, hashes: readonly string[]): Promise<Map<string, Uint8Array>> {
    const images = new Map<string, Uint8Array>()
    const wanted = [...new Set(hashes.filter((hash) => IMAGE_KEY.test(hash)))]
    if (wanted.length === 0) return images
    if (!FILE_KEY.test(fileKey)) throw new Error('Invalid Figma file key')
    const base = new URL(options.serviceURL())
    const response = await options.fetch(
      `${base.origin}/api/file/${encodeURIComponent(fileKey)}/image/batch`,
      {
        method: 'POST',
        headers: { 'content-type': 'application/json' },
        body: JSON.stringify({ sha1s: wanted, needs_compressed_textures: false }),
        signal: AbortSignal.timeout(TIMEOUT_MS),
      },
      undefined,
      TIMEOUT_MS,
    )
    if (!response.ok) throw new Error(`Figma image request failed with status ${response.status}`)
    const addresses = imageAddresses(await response.json().catch(() => null), isLoopbackHttp(base))
    const download = async (hash: string) => {
      const url = addresses.get(hash)
      try {
        if (!url) throw new Error('No download address')
        const answer = await options.fetch(url.href, { signal: AbortSignal.timeout(TIMEOUT_MS) }, MAX_IMAGE_BYTES, TIMEOUT_MS)
        if (!answer.ok) throw new Error(`Status ${answer.status}`)
        const bytes = await cappedBody(answer)
        if ((await sha1Hex(bytes)) !== hash) throw new Error('SHA-1 mismatch')
        images.set(hash, bytes)
      } catch (error) {
        warn(`Failed to fetch pasted Figma image ${hash}`, error)
      }
    }
    for (let start = 0; start < wanted.length; start += PARALLEL) await Promise.all(wanted.slice(start, start + PARALLEL).map(download))
    return images
  }
}
