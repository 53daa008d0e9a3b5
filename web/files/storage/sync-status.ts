// What the interface shows of the upload queue.
import { reactive } from 'vue'

export type SyncPhase = 'idle' | 'syncing' | 'offline' | 'error'

export interface StorageSyncStatus {
  status: SyncPhase
  message: string | null
  pendingCount: number
  /** Upload fraction 0..1 per canvas while it uploads. */
  progress: Map<string, number>
}

export function createSyncStatus(): StorageSyncStatus {
  return reactive({ status: 'idle', message: null, pendingCount: 0, progress: new Map() }) as StorageSyncStatus
}

export function syncStatusText(state: Pick<StorageSyncStatus, 'status' | 'message'>): string | null {
  switch (state.status) {
    case 'syncing':
      return state.message ?? 'Syncing…'
    case 'offline':
      return 'Offline · will sync'
    case 'error':
      return state.message ?? 'Sync failed'
    default:
      return null
  }
}

/** d + up to 20 % jitter from one random byte, d = min(60 s, 1.5 s × 2^(n − 1)). */
export function retryDelayMs(attempts: number, randomByte = crypto.getRandomValues(new Uint8Array(1))[0] as number): number {
  const base = Math.min(60_000, 1_500 * 2 ** (attempts - 1))
  return base + Math.floor((base * 0.2 * randomByte) / 255)
}
