// Object operations over one bucket: the requests and answers each one expects.
import { concatBytes } from '../../platform/bytes'
import type { S3Client } from './s3-client'
import { s3HttpError, S3HttpError, xmlElements, xmlElementText } from './s3-errors'
import { STORAGE_REQUEST_TIMEOUT_MS, transferTimeoutMs } from './storage-timeouts'

export type ByteProgress = (done: number, total: number | null) => void

export interface ListedObject {
  key: string
  lastModified: string | null
  size: number | null
}

export interface PutOptions {
  ifMatch?: string
  ifNoneMatch?: string
  progress?: ByteProgress
}

const MAX_LIST_PAGES = 50

export class S3Objects {
  constructor(readonly client: S3Client) {}

  async exists(key: string): Promise<boolean> {
    return (await this.client.send({ method: 'HEAD', key })).status !== 404
  }

  /** The stored size, when the answer gives a safe non-negative integer. */
  async size(key: string): Promise<number | null> {
    const response = await this.client.send({ method: 'HEAD', key })
    if (response.status === 404) return null
    const length = Number(response.headers.get('content-length') ?? NaN)
    return Number.isSafeInteger(length) && length >= 0 ? length : null
  }

  /** Bytes [start, end); null when the object is missing. */
  async readRange(key: string, start: number, end: number): Promise<Uint8Array | null> {
    if (!Number.isSafeInteger(start) || !Number.isSafeInteger(end) || start < 0 || start >= end) throw new Error('Invalid S3 byte range')
    const response = await this.client.send({ method: 'GET', key, headers: { range: `bytes=${start}-${end - 1}` } })
    if (response.status === 404) return null
    if (response.status !== 206) throw new Error('Storage provider did not honor the thumbnail byte range')
    return new Uint8Array(await response.arrayBuffer())
  }

  /** Uploads the bytes; answers the object's entity tag when the store gives one. */
  async put(key: string, bytes: Uint8Array, contentType: string, options: PutOptions = {}): Promise<string | null> {
    const headers: Record<string, string> = { 'content-type': contentType }
    if (options.ifMatch !== undefined) headers['if-match'] = options.ifMatch
    if (options.ifNoneMatch !== undefined) headers['if-none-match'] = options.ifNoneMatch
    options.progress?.(0, bytes.byteLength)
    let response: Response
    try {
      response = await this.client.send({ method: 'PUT', key, headers, body: bytes, timeoutMs: transferTimeoutMs(bytes.byteLength) })
    } catch (error) {
      if (error instanceof S3HttpError) throw new S3HttpError(`Failed to upload ${key}`, error.status, error.code)
      throw error
    }
    if (!response.ok) throw await s3HttpError(response, `Failed to upload ${key}`)
    options.progress?.(bytes.byteLength, bytes.byteLength)
    return response.headers.get('etag')
  }

  /** The whole object with its entity tag, reporting bytes as they arrive; null when missing. */
  async download(key: string, progress?: ByteProgress, signal?: AbortSignal): Promise<{ bytes: Uint8Array; etag: string | null } | null> {
    const expected = await this.size(key)
    if (expected === null) return null
    const response = await this.client.send({ method: 'GET', key, signal, timeoutMs: transferTimeoutMs(expected) })
    if (response.status === 404) return null
    const declared = Number(response.headers.get('content-length') ?? NaN)
    const total = Number.isSafeInteger(declared) && declared > 0 ? declared : null
    const chunks: Uint8Array[] = []
    let received = 0
    const reader = response.body?.getReader()
    for (let chunk = await reader?.read(); chunk && !chunk.done; chunk = await reader?.read()) {
      signal?.throwIfAborted()
      chunks.push(chunk.value)
      received += chunk.value.byteLength
      progress?.(received, total)
    }
    return { bytes: concatBytes(chunks), etag: response.headers.get('etag') }
  }

  /** Bytes and entity tag; both null when the object is missing. */
  async getValue(key: string): Promise<{ bytes: Uint8Array | null; etag: string | null }> {
    const response = await this.client.send({ method: 'GET', key })
    if (response.status === 404) return { bytes: null, etag: null }
    return { bytes: new Uint8Array(await response.arrayBuffer()), etag: response.headers.get('etag') }
  }

  async delete(key: string): Promise<void> {
    try {
      await this.client.send({ method: 'DELETE', key })
    } catch (error) {
      if (error instanceof S3HttpError) throw new S3HttpError(`Failed to delete ${key}`, error.status, error.code)
      throw error
    }
  }

  /** Every object under the prefix, page by page (ListObjectsV2), at most 50 pages. */
  async list(prefix: string): Promise<ListedObject[]> {
    const objects: ListedObject[] = []
    let token: string | null = null
    for (let page = 0; page < MAX_LIST_PAGES; page++) {
      const query: Record<string, string> = { 'list-type': '2', prefix, 'max-keys': '1000' }
      if (token) query['continuation-token'] = token
      let response: Response
      try {
        response = await this.client.send({ method: 'GET', key: '', query, timeoutMs: STORAGE_REQUEST_TIMEOUT_MS })
      } catch (error) {
        if (error instanceof S3HttpError) throw new S3HttpError('Failed to list objects', error.status, error.code)
        throw error
      }
      if (!response.ok) throw new S3HttpError('Failed to list objects', response.status, null)
      const xml = await response.text()
      for (const entry of xmlElements(xml, 'Contents')) {
        const key = xmlElementText(entry, 'Key')
        if (key === null) continue
        const size = Number(xmlElementText(entry, 'Size') ?? NaN)
        objects.push({ key, lastModified: xmlElementText(entry, 'LastModified'), size: Number.isFinite(size) ? size : null })
      }
      token = xmlElementText(xml, 'NextContinuationToken')
      if (xmlElementText(xml, 'IsTruncated') !== 'true' || !token) return objects
    }
    throw new Error('S3 listing exceeded the 50,000-object safety limit')
  }
}
