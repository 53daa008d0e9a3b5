// Signed requests to one bucket. On the desktop every request goes through the host's HTTP proxy;
// in a browser through the page's fetch. Each is cut off after its time limit.
import { AwsClient } from 'aws4fetch'
import { IS_DESKTOP } from '../../platform/host/host'
import { proxyFetch } from '../../platform/http/proxy-fetch'
import { resolveRegion, s3ObjectUrl, type S3Config } from './s3-url'
import { s3HttpError, toSendError } from './s3-errors'
import { STORAGE_REQUEST_TIMEOUT_MS } from './storage-timeouts'

export type StorageTransport = 'desktop' | 'browser'

export interface S3Request {
  method: 'GET' | 'HEAD' | 'PUT' | 'DELETE'
  key: string
  query?: Record<string, string>
  headers?: Record<string, string>
  body?: Uint8Array
  timeoutMs?: number
  signal?: AbortSignal
}

export const TIMEOUT_MESSAGE = 'Storage request timed out. Check the endpoint URL, network, and bucket CORS settings.'

export class S3Client {
  private readonly signer: AwsClient

  constructor(
    readonly config: S3Config,
    private readonly transport: StorageTransport = IS_DESKTOP ? 'desktop' : 'browser',
  ) {
    this.signer = new AwsClient({
      accessKeyId: config.accessKeyId,
      secretAccessKey: config.secretAccessKey,
      service: 's3',
      region: resolveRegion(config),
    })
  }

  /** Answers OK and 404 responses; any other status becomes an `S3HttpError`. */
  async send(request: S3Request): Promise<Response> {
    const url = new URL(s3ObjectUrl(this.config, request.key))
    for (const [name, value] of Object.entries(request.query ?? {})) url.searchParams.set(name, value)
    const signed = await this.signer.sign(url.toString(), {
      method: request.method,
      headers: { 'x-amz-content-sha256': 'UNSIGNED-PAYLOAD', ...request.headers },
      body: request.body as BodyInit | undefined,
      credentials: 'omit',
    })
    const timeoutMs = request.timeoutMs ?? STORAGE_REQUEST_TIMEOUT_MS
    const timeout = AbortSignal.timeout(timeoutMs)
    const signal = request.signal ? AbortSignal.any([request.signal, timeout]) : timeout
    let response: Response
    try {
      response =
        this.transport === 'desktop'
          ? await proxyFetch(signed, { signal }, undefined, timeoutMs)
          : await fetch(signed, { signal })
    } catch (error) {
      if (timeout.aborted && !request.signal?.aborted) throw new Error(TIMEOUT_MESSAGE)
      throw toSendError(error)
    }
    if (response.ok || response.status === 404) return response
    throw await s3HttpError(response)
  }
}
