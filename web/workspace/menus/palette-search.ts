// Which palette items a search text finds, best first, regrouped in group order.
import type { PaletteGroup, PaletteItem } from './palette-groups'

export const PALETTE_RESULT_LIMIT = 12

/** Lower is better: a whole-word hit beats a hit inside a word, which beats letters in order; none is no match. */
function score(label: string, query: string): number | null {
  const text = label.toLowerCase()
  const at = text.indexOf(query)
  if (at >= 0) return /[\s.]/.test(text[at - 1] ?? ' ') ? at / 100 : 1 + at / 100
  let from = 0
  for (const char of query) {
    from = text.indexOf(char, from) + 1
    if (from === 0) return null
  }
  return 2 + from / 100
}

export function searchPalette(groups: readonly PaletteGroup[], search: string, limit = PALETTE_RESULT_LIMIT): PaletteGroup[] {
  const query = search.trim().toLowerCase()
  const candidates = groups.flatMap((group) => group.items.map((item) => ({ group, item })))
  const kept = query
    ? candidates
        .flatMap((candidate) => {
          const found = score(candidate.item.label, query)
          return found === null ? [] : [{ ...candidate, found }]
        })
        .sort((a, b) => a.found - b.found)
        .slice(0, limit)
    : candidates.slice(0, limit)
  return groups
    .map((group) => ({ ...group, items: kept.filter((entry) => entry.group === group).map((entry): PaletteItem => entry.item) }))
    .filter((group) => group.items.length > 0)
}
