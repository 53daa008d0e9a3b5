// How failed S3 exchanges are told apart: answers with an error status, and requests that never
// reached the bucket (network, CORS).

export class S3HttpError extends Error {
  override readonly name = 'S3HttpError'

  constructor(
    message: string,
    readonly status: number,
    readonly code: string | null,
  ) {
    super(message)
  }
}

export class CloudCORSError extends Error {
  override readonly name = 'CloudCORSError'
  readonly kind = 'cors'

  constructor(origin: string) {
    super(
      `The browser could not reach this bucket from ${origin}. Your bucket may not allow requests from this site, or the endpoint may be unavailable. Add this site to the bucket’s allowed CORS origins, then try again.`,
    )
  }
}

const NETWORK_HINTS = ['failed to fetch', 'networkerror', 'network request failed', 'load failed', 'cors', 'access-control', 'blocked by cors']

export function looksLikeNetworkFailure(error: unknown): boolean {
  if (error instanceof CloudCORSError || error instanceof TypeError) return true
  const message = error instanceof Error ? error.message.toLowerCase() : ''
  return NETWORK_HINTS.some((hint) => message.includes(hint))
}

function pageOrigin(): string {
  return typeof location === 'undefined' ? 'this page' : location.origin
}

export function toSendError(error: unknown): unknown {
  return looksLikeNetworkFailure(error) ? new CloudCORSError(pageOrigin()) : error
}

/** The text of the first element with this local name, whatever its namespace prefix. */
export function xmlElementText(xml: string, name: string): string | null {
  const match = new RegExp(`<(?:[\\w.-]+:)?${name}(?:\\s[^>]*)?>([\\s\\S]*?)</(?:[\\w.-]+:)?${name}>`).exec(xml)
  return match ? decodeXmlText(match[1] as string) : null
}

export function xmlElements(xml: string, name: string): string[] {
  const pattern = new RegExp(`<(?:[\\w.-]+:)?${name}(?:\\s[^>]*)?>([\\s\\S]*?)</(?:[\\w.-]+:)?${name}>`, 'g')
  return [...xml.matchAll(pattern)].map((match) => match[1] as string)
}

function decodeXmlText(text: string): string {
  return text
    .replace(/<!\[CDATA\[([\s\S]*?)\]\]>/g, '$1')
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"')
    .replace(/&apos;/g, "'")
    .replace(/&amp;/g, '&')
}

/** The error of an answer that is neither OK nor 404: the XML `Message` and `Code` when readable. */
export async function s3HttpError(response: Response, fallback?: string): Promise<S3HttpError> {
  const body = (await response.text().catch(() => '')).trim()
  const readable = body.startsWith('<')
  const message = (readable ? xmlElementText(body, 'Message') : null) ?? (body ? body.slice(0, 200) : null)
  const code = readable ? xmlElementText(body, 'Code') : null
  return new S3HttpError(fallback ?? message ?? `S3 request failed with status ${response.status}`, response.status, code)
}
