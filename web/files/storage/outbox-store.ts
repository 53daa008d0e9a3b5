// The queue of uploads and deletions still to reach the bucket. It survives restarts and
// coalesces: a newer save of a canvas replaces its older upload.
import { randomHex } from '../../model/graph/nodes/random-ids'
import type { RecordDatabase } from '../../platform/storage/record-database'

export type OutboxJobType = 'putCanvas' | 'putThumb' | 'deleteCanvas'

export interface OutboxJob {
  id: string
  canvasId: string
  type: OutboxJobType
  revision: number
  createdAt: number
  attempts: number
  nextAttemptAt: number
}

/** 2^53 − 1: the job waits until the user retries. */
export const PARKED = Number.MAX_SAFE_INTEGER
export const OUTBOX_STORES = [{ name: 'jobs', keyPath: 'id' }] as const

const inQueueOrder = (a: OutboxJob, b: OutboxJob) => a.createdAt - b.createdAt

export class OutboxStore {
  constructor(
    private readonly db: RecordDatabase,
    private readonly now: () => number = Date.now,
  ) {}

  async list(): Promise<OutboxJob[]> {
    return ((await this.db.transaction(['jobs'], (t) => t.jobs!.getAll())) as OutboxJob[]).sort(inQueueOrder)
  }

  enqueue(input: Pick<OutboxJob, 'canvasId' | 'type' | 'revision'> & { nextAttemptAt?: number }): Promise<OutboxJob> {
    return this.db.transaction(['jobs'], async (t) => {
      const now = this.now()
      const job: OutboxJob = { id: randomHex(8), createdAt: now, attempts: 0, nextAttemptAt: input.nextAttemptAt ?? now, ...input }
      for (const old of (await t.jobs!.getAll()) as OutboxJob[]) {
        if (old.canvasId !== job.canvasId || old.type !== job.type) continue
        if (job.type !== 'putCanvas' || old.revision < job.revision) await t.jobs!.delete(old.id)
      }
      await t.jobs!.put(job)
      return job
    })
  }

  update(id: string, patch: Partial<Pick<OutboxJob, 'attempts' | 'nextAttemptAt'>>): Promise<void> {
    return this.db.transaction(['jobs'], async (t) => {
      const job = (await t.jobs!.get(id)) as OutboxJob | undefined
      if (job) await t.jobs!.put({ ...job, ...patch })
    })
  }

  remove(id: string): Promise<void> {
    return this.db.transaction(['jobs'], (t) => t.jobs!.delete(id))
  }

  /** Every job (parked ones too) becomes due now; answers how many there are. */
  makeAllDue(): Promise<number> {
    return this.db.transaction(['jobs'], async (t) => {
      const jobs = (await t.jobs!.getAll()) as OutboxJob[]
      const now = this.now()
      for (const job of jobs) await t.jobs!.put({ ...job, nextAttemptAt: now })
      return jobs.length
    })
  }
}
