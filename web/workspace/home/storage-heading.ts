// The line under "Storage workspace": which service the endpoint belongs to, and the bucket. The
// service is told by the endpoint's host name ending in the service's domain, never by a substring,
// so "amazonaws.com.example.org" or "r2.cloudflarestorage.com.evil" name no service.

const SERVICES: readonly [suffix: string, label: string][] = [
  ['r2.cloudflarestorage.com', 'Cloudflare R2'],
  ['amazonaws.com', 'Amazon S3'],
  ['amazonaws.com.cn', 'Amazon S3'],
  ['backblazeb2.com', 'Backblaze B2'],
]

function hostIsWithin(host: string, domain: string): boolean {
  return host === domain || host.endsWith(`.${domain}`)
}

/** The service's name from the endpoint's host; the provider's own label when the endpoint is not a URL. */
export function storageServiceLabel(providerLabel: string, endpoint: string | undefined): string {
  let host: string
  try {
    host = new URL(endpoint ?? '').hostname.toLowerCase().replace(/\.$/, '')
  } catch {
    return providerLabel
  }
  if (!host) return providerLabel
  return SERVICES.find(([suffix]) => hostIsWithin(host, suffix))?.[1] ?? 'S3 storage'
}

export function storageHeadingLine(providerLabel: string, preferences: Readonly<Record<string, string>>): string {
  const service = storageServiceLabel(providerLabel, preferences.endpoint)
  const bucket = preferences.bucket?.trim()
  return bucket ? `${service} · ${bucket}` : service
}
