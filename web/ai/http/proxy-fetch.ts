// A fetch-compatible function that sends the request through the desktop host's HTTP proxy, so
// that outside services are reached from the native side and the web view's cross-origin rules
// do not apply. Used only inside the desktop host; in a browser callers use the page's fetch.
import { invoke } from '../../app/host'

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

export interface ProxyHttpResponse {
  status: number
  headers: ProxyHttpHeader[]
  body: number[]
  url: string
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

function toResponse(answer: ProxyHttpResponse): Response {
  const headers = new Headers()
  for (const { name, value } of answer.headers) headers.append(name, value)
  const body = NULL_BODY_STATUSES.has(answer.status) ? null : new Uint8Array(answer.body)
  const response = new Response(body, { status: answer.status, headers })
  Object.defineProperty(response, 'url', { value: answer.url })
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

  let answer: ProxyHttpResponse
  try {
    answer = await raceAbort(invoke<ProxyHttpResponse>('proxy_http_request', { request: proxied }), request.signal)
  } catch (error) {
    if (error instanceof Error) throw error
    throw new Error('Desktop HTTP request failed', { cause: error })
  }
  try {
    return toResponse(answer)
  } catch (error) {
    // A status or header the response object cannot hold (a status outside 200 to 599, say).
    throw new Error('Desktop HTTP request failed', { cause: error })
  }
}
