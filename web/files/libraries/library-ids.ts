// The identifiers of libraries, their assets and revisions; each is checked before it is used in
// a key, a URL or a lookup.

const LIBRARY_ID = /^[a-zA-Z0-9][a-zA-Z0-9._:-]{0,127}$/
const ASSET_KEY = /^[a-zA-Z0-9][a-zA-Z0-9._:/-]{0,255}$/
const REVISION_ID = /^[0-9a-f]{64}$/

export function validateLibraryId(id: string): string {
  if (typeof id !== 'string' || !LIBRARY_ID.test(id)) throw new Error(`Invalid library ID: ${id}`)
  return id
}

export function validateAssetKey(key: string): string {
  if (typeof key !== 'string' || !ASSET_KEY.test(key)) throw new Error(`Invalid library asset key: ${key}`)
  return key
}

/** Revision ids are SHA-256 digests: 64 lower-case hexadecimal characters. */
export function validateRevisionId(id: string): string {
  if (typeof id !== 'string' || !REVISION_ID.test(id)) throw new Error(`Invalid library revision ID: ${String(id).slice(0, 80)}`)
  return id
}

export const isValidAssetKey = (key: unknown): key is string => typeof key === 'string' && ASSET_KEY.test(key)
