// A fetch-compatible function that sends the request through the desktop host's HTTP proxy, so
// that outside services are reached from the native side and the web view's cross-origin rules
// do not apply. Used only inside the desktop host; in a browser callers use the page's fetch.
import { invoke } from '../host/host'

export interface ProxyHttpHeader {
  name: string
  value: string
}

export interface ProxyHttpRequest {
  url: string
  method: string
  headers: ProxyHttpHeader[]
  body?: number[]
  max_response_bytes?: number
  follow_redirects: boolean
  timeout_ms?: number
}

/** The final response: status, headers in arrival order (lower-case names) and the URL after redirects. */
export interface ProxyHttpResponseHead {
  status: number
  headers: ProxyHttpHeader[]
  url: string
}

export interface ProxyHttpAnswer {
  head: ProxyHttpResponseHead
  body: Uint8Array<ArrayBuffer>
}

/**
 * The host answers with raw bytes: a little-endian 32-bit length, that many bytes of the JSON head,
 * then the body as received.
 */
export function decodeProxyAnswer(answer: ArrayBuffer): ProxyHttpAnswer {
  const view = new DataView(answer)
  const headLength = view.getUint32(0, true)
  const head = JSON.parse(new TextDecoder().decode(new Uint8Array(answer, 4, headLength))) as ProxyHttpResponseHead
  return { head, body: new Uint8Array(answer, 4 + headLength) }
}

const NULL_BODY_STATUSES = new Set([204, 205, 304])

function abortReason(signal: AbortSignal): unknown {
  return signal.reason instanceof Error ? signal.reason : new DOMException('The operation was aborted', 'AbortError')
}

function throwIfAborted(signal: AbortSignal): void {
  if (signal.aborted) throw abortReason(signal)
}

// Settles with the command's answer, or rejects as soon as the signal fires. The native request is
// not cancelled: its late answer is dropped and a late failure is swallowed.
function raceAbort<T>(pending: Promise<T>, signal: AbortSignal): Promise<T> {
  pending.catch(() => {})
  return new Promise<T>((resolve, reject) => {
    const onAbort = () => reject(abortReason(signal))
    signal.addEventListener('abort', onAbort, { once: true })
    pending.then(resolve, reject).finally(() => signal.removeEventListener('abort', onAbort))
  })
}

async function toProxyRequest(
  request: Request,
  maxResponseBytes: number | undefined,
  timeoutMs: number | undefined,
): Promise<ProxyHttpRequest> {
  const proxied: ProxyHttpRequest = {
    url: request.url,
    method: request.method,
    headers: [...request.headers].map(([name, value]) => ({ name, value })),
    follow_redirects: request.redirect === 'follow',
  }
  if (request.body !== null) proxied.body = Array.from(new Uint8Array(await request.arrayBuffer()))
  if (maxResponseBytes !== undefined) proxied.max_response_bytes = maxResponseBytes
  if (timeoutMs !== undefined) proxied.timeout_ms = timeoutMs
  return proxied
}

function toResponse({ head, body }: ProxyHttpAnswer): Response {
  const headers = new Headers()
  for (const { name, value } of head.headers) headers.append(name, value)
  const response = new Response(NULL_BODY_STATUSES.has(head.status) ? null : body, { status: head.status, headers })
  Object.defineProperty(response, 'url', { value: head.url })
  return response
}

export async function proxyFetch(
  input: RequestInfo | URL,
  init?: RequestInit,
  maxResponseBytes?: number,
  timeoutMs?: number,
): Promise<Response> {
  const request = new Request(input, init)
  throwIfAborted(request.signal)
  const proxied = await toProxyRequest(request, maxResponseBytes, timeoutMs)
  throwIfAborted(request.signal)

  let answer: ArrayBuffer
  try {
    answer = await raceAbort(invoke<ArrayBuffer>('proxy_http_request', { request: proxied }), request.signal)
  } catch (error) {
    if (error instanceof Error) throw error
    throw new Error('Desktop HTTP request failed', { cause: error })
  }
  try {
    return toResponse(decodeProxyAnswer(answer))
  } catch (error) {
    // An answer the response object cannot hold (a status outside 200 to 599, say).
    throw new Error('Desktop HTTP request failed', { cause: error })
  }
}
