// The family list a paragraph hands to the shaper: the family, Inter, then the fallback families found so far.
import { DEFAULT_FONT_FAMILY } from '../../model/graph/nodes/editor-constants'

const CACHE_LIMIT = 256
const cache = new Map<string, readonly string[]>()

export interface FallbackFamilies {
  arabic: readonly string[]
  cjk: readonly string[]
}

export function fontFamiliesFor(family: string, style: string, arabic: readonly string[], cjk: readonly string[]): readonly string[] {
  const key = JSON.stringify([family, style, arabic, cjk])
  const cached = cache.get(key)
  if (cached) return cached
  const families = [...new Set([family, DEFAULT_FONT_FAMILY, ...arabic, ...cjk])]
  // Map order is insertion order: the first key is the oldest.
  if (cache.size >= CACHE_LIMIT) cache.delete(cache.keys().next().value!)
  cache.set(key, families)
  return families
}
