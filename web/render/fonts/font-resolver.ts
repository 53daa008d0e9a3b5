// The page's queue of font demands: one resolution per demand key at a time, callers joining it, candidates tried
// in order until one loads.
import type { FontCandidate, FontDemand } from './font-demands'
import { fontManager, type FontManager } from './font-manager'
import type { FallbackScript } from './scripts'

export type ResolutionState = 'idle' | 'loading' | 'loaded' | 'failed' | 'exhausted'

export interface FontResolutionSnapshot {
  key: string
  state: ResolutionState
  candidate?: FontCandidate
  source?: string
  error?: unknown
}

export type ResolutionCallback = (snapshot: FontResolutionSnapshot, nodeIds: string[]) => void
export type ResolverEvent = 'started' | 'settled' | 'reset'
export type ResolverListener = (event: ResolverEvent, snapshot: FontResolutionSnapshot) => void
export type CandidateLoader = (candidate: FontCandidate, demand: FontDemand) => Promise<boolean>

interface Entry {
  snapshot: FontResolutionSnapshot
  callbacks: Set<ResolutionCallback>
  nodeIds: Set<string>
  promise: Promise<FontResolutionSnapshot>
}

export function managerLoader(manager: FontManager): CandidateLoader {
  return async (candidate, demand) => {
    switch (candidate.source) {
      case 'registered':
        return manager.isStyleLoaded(candidate.family, candidate.style)
      case 'local':
        return !!(await manager.loadLocalFont(candidate.family, candidate.style))
      case 'cache':
        return !!(await manager.loadCachedFont(candidate.family, candidate.style))
      case 'remote':
        return !!(await manager.loadRemoteFont(candidate.family, candidate.style, demand.characters))
      case 'fallback': {
        const script = candidate.family as FallbackScript
        const found = await manager.ensureFallbackPack([script], demand.characters)
        return (found.get(script)?.length ?? 0) > 0
      }
    }
  }
}

export class FontResolver {
  private readonly entries = new Map<string, Entry>()
  private readonly listeners = new Set<ResolverListener>()

  constructor(private readonly load: CandidateLoader) {}

  subscribe(listener: ResolverListener): () => void {
    this.listeners.add(listener)
    return () => this.listeners.delete(listener)
  }

  state(key: string): FontResolutionSnapshot {
    return this.entries.get(key)?.snapshot ?? { key, state: 'idle' }
  }

  pendingNodeIds(key: string): string[] {
    const entry = this.entries.get(key)
    return entry?.snapshot.state === 'loading' ? [...entry.nodeIds] : []
  }

  demand(demand: FontDemand, callback?: ResolutionCallback): Promise<FontResolutionSnapshot> {
    return this.request(demand, undefined, callback)
  }

  demandForNode(demand: FontDemand, nodeId: string, callback?: ResolutionCallback): Promise<FontResolutionSnapshot> {
    return this.request(demand, nodeId, callback)
  }

  retry(demand: FontDemand, callback?: ResolutionCallback): Promise<FontResolutionSnapshot> {
    if (this.entries.get(demand.key)?.snapshot.state === 'failed') this.entries.delete(demand.key)
    return this.demand(demand, callback)
  }

  exhaust(key: string): void {
    const entry = this.entries.get(key)
    if (entry?.snapshot.state === 'loading') return
    const snapshot: FontResolutionSnapshot = { key, state: 'exhausted' }
    this.entries.set(key, { snapshot, callbacks: new Set(), nodeIds: new Set(), promise: Promise.resolve(snapshot) })
  }

  reset(key?: string): void {
    if (key === undefined) this.entries.clear()
    else this.entries.delete(key)
    this.notify('reset', { key: key ?? '*', state: 'idle' })
  }

  private request(demand: FontDemand, nodeId: string | undefined, callback: ResolutionCallback | undefined): Promise<FontResolutionSnapshot> {
    const existing = this.entries.get(demand.key)
    if (existing) {
      if (existing.snapshot.state === 'loading') {
        if (callback) existing.callbacks.add(callback)
        if (nodeId !== undefined) existing.nodeIds.add(nodeId)
      }
      return existing.promise
    }
    const entry: Entry = {
      snapshot: { key: demand.key, state: 'loading' },
      callbacks: new Set(callback ? [callback] : []),
      nodeIds: new Set(nodeId !== undefined ? [nodeId] : []),
      promise: Promise.resolve(undefined as never),
    }
    this.entries.set(demand.key, entry)
    this.notify('started', entry.snapshot)
    entry.promise = this.tryCandidates(demand, entry)
    return entry.promise
  }

  private async tryCandidates(demand: FontDemand, entry: Entry): Promise<FontResolutionSnapshot> {
    for (const candidate of demand.candidates) {
      if (this.entries.get(demand.key) !== entry) return { key: demand.key, state: 'idle' }
      entry.snapshot = { key: demand.key, state: 'loading', candidate }
      let loaded: boolean
      try {
        loaded = await this.load(candidate, demand)
      } catch (error) {
        return this.settle(demand.key, entry, { key: demand.key, state: 'failed', candidate, source: candidate.source, error })
      }
      if (loaded) return this.settle(demand.key, entry, { key: demand.key, state: 'loaded', candidate, source: candidate.source })
    }
    return this.settle(demand.key, entry, { key: demand.key, state: 'exhausted' })
  }

  private settle(key: string, entry: Entry, snapshot: FontResolutionSnapshot): FontResolutionSnapshot {
    if (this.entries.get(key) !== entry) return { key, state: 'idle' }
    entry.snapshot = snapshot
    this.notify('settled', snapshot)
    const nodeIds = [...entry.nodeIds]
    for (const callback of entry.callbacks) {
      try {
        callback(snapshot, nodeIds)
      } catch (error) {
        console.error('Font resolution callback failed:', error)
      }
    }
    entry.callbacks.clear()
    entry.nodeIds.clear()
    return snapshot
  }

  private notify(event: ResolverEvent, snapshot: FontResolutionSnapshot): void {
    for (const listener of this.listeners) listener(event, snapshot)
  }
}

export const fontResolver = new FontResolver(managerLoader(fontManager))
