// Path-style object URLs and the signing region, from the user's endpoint setting.

export interface S3Config {
  endpoint: string
  bucket: string
  accessKeyId: string
  secretAccessKey: string
  region?: string
}

/** The endpoint with a scheme and no trailing "/". */
export function normalizeEndpoint(endpoint: string): string {
  const trimmed = endpoint.trim().replace(/\/+$/, '')
  if (trimmed === '') throw new Error('S3 endpoint is required')
  return /^https?:\/\//i.test(trimmed) ? trimmed : `https://${trimmed}`
}

/**
 * "/" + bucket + "/" + the key's segments, each URI-encoded. A "." or ".." segment would be folded
 * away by URL parsing and reach another object than the one named, so it is refused.
 */
export function s3ObjectUrl(config: Pick<S3Config, 'endpoint' | 'bucket'>, key: string): string {
  const segments = key === '' ? [] : key.split('/')
  if ([config.bucket, ...segments].some((segment) => segment === '.' || segment === '..')) {
    throw new Error(`Invalid S3 object key: ${key}`)
  }
  const path = [config.bucket, ...segments].map(encodeURIComponent).join('/')
  return `${normalizeEndpoint(config.endpoint)}/${path}`
}

const B2_HOST = /^s3\.([a-z0-9-]+)\.backblazeb2\.com$/
const AWS_HOST = /^(?:.+\.)?s3[.-]([a-z0-9-]+)\.amazonaws\.com(?:\.cn)?$/
const R2_HOST = /\.r2\.cloudflarestorage\.com$/

/** The configured region, else the one a provider's host names, else "us-east-1". */
export function resolveRegion(config: Pick<S3Config, 'endpoint' | 'region'>): string {
  const configured = config.region?.trim()
  if (configured) return configured
  let host: string
  try {
    host = new URL(normalizeEndpoint(config.endpoint)).hostname.toLowerCase()
  } catch {
    return 'us-east-1'
  }
  const b2 = B2_HOST.exec(host)
  if (b2) return b2[1] as string
  const aws = AWS_HOST.exec(host)
  if (aws && aws[1] !== 'external-1' && !['dualstack', 'control'].some((form) => host.includes(`.${form}.`) || aws[1] === form)) {
    return aws[1] as string
  }
  if (R2_HOST.test(host)) return 'auto'
  return 'us-east-1'
}
