// The crash-recovery offer: decided once when the application root mounts, listing the snapshots
// an earlier session left behind; restoring or discarding takes a row away, the last row closes it.
import { shallowRef } from 'vue'
import { errorMessage } from '../platform/error-message'

export interface RecoverySnapshotSummary {
  id: string
  documentName: string
  updatedAt: string
  byteLength: number
}

export interface RecoveryOfferServices {
  list(): Promise<RecoverySnapshotSummary[]>
  restore(id: string): Promise<void>
  discard(id: string): Promise<void>
  /** Shows a failed restore or discard; the row stays. */
  reportFailure(message: string | null): void
}

export function createRecoveryOffer(services: RecoveryOfferServices) {
  const snapshots = shallowRef<RecoverySnapshotSummary[]>([])
  const open = shallowRef(false)
  const busyId = shallowRef<string | null>(null)
  let decided = false

  /** Lists the snapshots when recovery is wanted here; only the first call of the page life does anything. */
  async function decide(wanted: boolean): Promise<void> {
    if (decided) return
    decided = true
    if (!wanted) return
    try {
      snapshots.value = await services.list()
      open.value = snapshots.value.length > 0
    } catch (error) {
      console.error('[Recovery] Failed to list snapshots:', error)
    }
  }

  async function settle(id: string, operation: (id: string) => Promise<void>): Promise<void> {
    if (busyId.value) return
    busyId.value = id
    try {
      await operation(id)
      snapshots.value = snapshots.value.filter((snapshot) => snapshot.id !== id)
      if (snapshots.value.length === 0) open.value = false
    } catch (error) {
      services.reportFailure(errorMessage(error) || null)
    } finally {
      busyId.value = null
    }
  }

  return {
    snapshots,
    open,
    busyId,
    decide,
    restore: (id: string) => settle(id, services.restore),
    discard: (id: string) => settle(id, services.discard),
  }
}

export type RecoveryOffer = ReturnType<typeof createRecoveryOffer>
