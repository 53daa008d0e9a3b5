// One text per value, whatever order its members were written in: the input of content hashes.

function canonical(value: unknown): unknown {
  if (value instanceof Uint8Array) return { $bytes: Array.from(value) }
  if (value instanceof Map) return canonical(Object.fromEntries(value))
  if (Array.isArray(value)) return value.map((entry) => (entry === undefined ? null : canonical(entry)))
  if (typeof value !== 'object' || value === null) return value
  const record = value as Record<string, unknown>
  const sorted: Record<string, unknown> = {}
  for (const key of Object.keys(record).sort()) if (record[key] !== undefined) sorted[key] = canonical(record[key])
  return sorted
}

export function canonicalJson(value: unknown): string {
  return JSON.stringify(canonical(value))
}

export async function sha256Hex(text: string): Promise<string> {
  if (!globalThis.crypto?.subtle) throw new Error('Web Crypto is required to hash library content')
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text)))
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('')
}
