import type { NodeChange } from '../kiwi-records'
import { guidText, rec, text } from './kiwi-values'

/** Library asset keys ("key", "key@version", "key@userFacingVersion") to the GUID of the change holding them. */
export function assetReferenceMap(changeMap: Map<string, NodeChange>): Map<string, string> {
  const refs = new Map<string, string>()
  for (const [guid, change] of changeMap) {
    const key = text(change.key)
    if (!key) continue
    const version = text(change.version)
    if (version === null || !refs.has(key)) refs.set(key, guid)
    if (version !== null) refs.set(`${key}@${version}`, guid)
    const userFacing = text(change.userFacingVersion)
    if (userFacing !== null) refs.set(`${key}@${userFacing}`, guid)
  }
  return refs
}

/** The GUID text a style or variable reference names: its own GUID, else its asset reference. */
export function resolveReference(value: unknown, refs: Map<string, string>): string | null {
  const reference = rec(value)
  const guid = guidText(reference?.guid)
  if (guid) return guid
  const asset = rec(reference?.assetRef)
  const key = text(asset?.key)
  if (!key) return null
  const version = text(asset?.version)
  return (version !== null ? refs.get(`${key}@${version}`) : undefined) ?? refs.get(key) ?? null
}
