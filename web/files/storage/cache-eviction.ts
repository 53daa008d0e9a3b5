// Keeps the cached `.fig` bytes within their budget, dropping the least recently synced first.
import type { LocalCanvasStore } from './local-canvas-store'

export const CACHE_BUDGET_BYTES = 500 * 1024 * 1024

/** Clears synced, live canvases other than `protectedId` until the cache fits; answers how many. */
export async function evictCachedFigs(store: LocalCanvasStore, protectedId: string, budget = CACHE_BUDGET_BYTES): Promise<number> {
  const metas = await store.listMetas(true)
  let total = 0
  for (const meta of metas) {
    if (!meta.hasFig) continue
    if (!meta.figSize) {
      const size = (await store.readFig(meta.id))?.byteLength ?? 0
      await store.updateMeta(meta.id, { figSize: size })
      meta.figSize = size
    }
    total += meta.figSize
  }
  if (total <= budget) return 0
  const lastSync = (meta: { lastSyncedAt: string | null; updatedAt: string }) => meta.lastSyncedAt ?? meta.updatedAt
  const candidates = metas
    .filter((meta) => meta.hasFig && meta.syncStatus === 'synced' && !meta.tombstoned && meta.id !== protectedId)
    .sort((a, b) => (lastSync(a) < lastSync(b) ? -1 : lastSync(a) > lastSync(b) ? 1 : 0))
  let evicted = 0
  for (const meta of candidates) {
    if (total <= budget) break
    await store.clearFig(meta.id)
    total -= meta.figSize
    evicted += 1
  }
  if (evicted > 0) console.warn(`[Storage] Evicted ${evicted} cached fig(s) to fit cache budget`)
  return evicted
}
