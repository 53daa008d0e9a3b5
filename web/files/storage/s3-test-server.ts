// A real S3-compatible server on 127.0.0.1 for tests. s3rver stores and serves the objects; in
// front of it sit what it lacks: Signature Version 4 checking (it accepts any V4 signature),
// conditional writes (If-Match / If-None-Match on PUT, as AWS S3, R2 and MinIO answer them), and
// answers forced by the test.
import { createHash, createHmac } from 'node:crypto'
import { mkdtempSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import S3rver from 's3rver'

export const TEST_ACCESS_KEY = 'S3RVER'
export const TEST_SECRET_KEY = 'S3RVER'
export const TEST_BUCKET = 'designs'

interface KoaContext {
  method: string
  path: string
  querystring: string
  headers: Record<string, string | undefined>
  status: number
  body: unknown
  set(name: string, value: string): void
}

const hmac = (key: string | Buffer, text: string) => createHmac('sha256', key).update(text).digest()
const rfc3986 = (text: string) => encodeURIComponent(text).replace(/[!'()*]/g, (c) => `%${c.charCodeAt(0).toString(16).toUpperCase()}`)

/** Recomputes the request's Signature Version 4 with the test secret; true when it matches. */
function signatureMatches(ctx: KoaContext): boolean {
  const match = /^AWS4-HMAC-SHA256 Credential=([^/]+)\/(\d{8})\/([^/]+)\/s3\/aws4_request, ?SignedHeaders=([^,]+), ?Signature=([0-9a-f]{64})$/.exec(
    ctx.headers.authorization ?? '',
  )
  if (!match) return false
  const [, accessKey, date, region, signedHeaders, signature] = match as unknown as string[]
  if (accessKey !== TEST_ACCESS_KEY) return false
  const query = ctx.querystring
    .split('&')
    .filter(Boolean)
    .map((pair) => pair.split('=').map((part) => rfc3986(decodeURIComponent((part ?? '').replace(/\+/g, ' ')))))
    .map(([name, value = '']) => `${name}=${value}`)
    .sort()
    .join('&')
  const names = (signedHeaders as string).split(';')
  const headers = names.map((name) => `${name}:${String(ctx.headers[name] ?? '').trim().replace(/\s+/g, ' ')}\n`).join('')
  const canonical = [ctx.method, ctx.path, query, headers, signedHeaders, ctx.headers['x-amz-content-sha256'] ?? ''].join('\n')
  const scope = `${date}/${region}/s3/aws4_request`
  const toSign = ['AWS4-HMAC-SHA256', ctx.headers['x-amz-date'] ?? '', scope, createHash('sha256').update(canonical).digest('hex')].join('\n')
  let key: Buffer = hmac(`AWS4${TEST_SECRET_KEY}`, date as string)
  for (const part of [region as string, 's3', 'aws4_request']) key = hmac(key, part)
  return createHmac('sha256', key).update(toSign).digest('hex') === signature
}

export interface RecordedRequest {
  method: string
  path: string
  /** Browsers send one with every cross-origin request; other HTTP clients do not. */
  origin?: string
}

export interface TestS3Server {
  endpoint: string
  /** Requests that reached the server, in order. */
  requests: RecordedRequest[]
  /** Answers the next matching requests with this status instead of serving them. */
  fail(status: number, times: number, match?: (request: RecordedRequest) => boolean): void
  stop(): Promise<void>
  /** Starts again on the same port with the same objects. */
  restart(): Promise<void>
  close(): Promise<void>
}

/** Lets pages on `origin` reach the bucket, as a bucket's CORS settings do. */
function corsConfiguration(origin: string): string {
  const methods = ['GET', 'PUT', 'POST', 'DELETE', 'HEAD'].map((method) => `<AllowedMethod>${method}</AllowedMethod>`).join('')
  return `<CORSConfiguration><CORSRule><AllowedOrigin>${origin}</AllowedOrigin>${methods}<AllowedHeader>*</AllowedHeader><ExposeHeader>ETag</ExposeHeader></CORSRule></CORSConfiguration>`
}

export async function startTestS3Server(options: { corsOrigin?: string } = {}): Promise<TestS3Server> {
  const directory = mkdtempSync(join(tmpdir(), 's3-test-'))
  const requests: RecordedRequest[] = []
  let faults: { status: number; left: number; match: (request: RecordedRequest) => boolean }[] = []
  let port = 0
  let conditionalWrites: Promise<unknown> = Promise.resolve()
  let server: S3rver | null = null

  const start = async () => {
    const instance = new S3rver({
      address: '127.0.0.1',
      port,
      silent: true,
      directory,
      configureBuckets: [{ name: TEST_BUCKET, configs: options.corsOrigin ? [corsConfiguration(options.corsOrigin)] : [] }],
    })
    const middleware = (instance as unknown as { middleware: unknown[] }).middleware
    middleware.unshift(async (ctx: KoaContext, next: () => Promise<void>) => {
      const request: RecordedRequest = { method: ctx.method, path: decodeURIComponent(ctx.path) }
      if (ctx.headers.origin !== undefined) request.origin = ctx.headers.origin
      requests.push(request)
      // A CORS preflight carries no credentials; the server answers it from the bucket's CORS settings.
      if (ctx.method === 'OPTIONS' && options.corsOrigin) return next()
      if (!signatureMatches(ctx)) {
        ctx.status = 403
        ctx.body = '<?xml version="1.0"?><Error><Code>SignatureDoesNotMatch</Code><Message>The request signature we calculated does not match the signature you provided.</Message></Error>'
        return
      }
      const fault = faults.find((entry) => entry.left > 0 && entry.match(request))
      if (fault) {
        fault.left -= 1
        ctx.status = fault.status
        ctx.set('content-type', 'application/xml')
        ctx.body = `<?xml version="1.0"?><Error><Code>Injected</Code><Message>Injected ${fault.status}</Message></Error>`
        return
      }
      const ifMatch = ctx.headers['if-match']
      const ifNoneMatch = ctx.headers['if-none-match']
      if (ctx.method !== 'PUT' || !(ifMatch || ifNoneMatch)) return next()
      // The check and the write are one step, as in a real store: conditional writes queue up.
      const turn = conditionalWrites.then(async () => {
        const [, bucket, ...key] = decodeURIComponent(ctx.path).split('/')
        const stored = (await instance.store.getMetadata(bucket, key.join('/')).catch(() => null)) as { etag?: string } | null
        const etag = stored?.etag ? `"${String(stored.etag).replace(/"/g, '')}"` : null
        if ((ifNoneMatch === '*' && etag) || (ifMatch && ifMatch !== etag)) {
          ctx.status = 412
          ctx.body = '<?xml version="1.0"?><Error><Code>PreconditionFailed</Code><Message>At least one of the pre-conditions you specified did not hold</Message></Error>'
          return
        }
        await next()
      })
      conditionalWrites = turn.catch(() => undefined)
      await turn
    })
    const address = (await instance.run()) as { port: number }
    port = address.port
    server = instance
  }

  await start()
  const stop = async () => {
    await server?.close()
    server = null
  }
  return {
    get endpoint() {
      return `http://127.0.0.1:${port}`
    },
    requests,
    fail(status, times, match = () => true) {
      faults.push({ status, left: times, match })
    },
    stop,
    restart: start,
    async close() {
      faults = []
      await stop()
      rmSync(directory, { recursive: true, force: true })
    },
  }
}
