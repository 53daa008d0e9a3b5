// Tile jobs in priority order, run a frame at a time within a time and count budget.
import { tileKeyString, type TileKey } from './tile-cache'

export type TilePriority = 'mandatory' | 'visible' | 'overscan'

export interface TileJob {
  key: TileKey
  navigationGeneration: number
  contentGeneration: number
  priority: TilePriority
  fallbackAvailable: boolean
  /** Expected milliseconds. */
  estimatedCost: number
}

export interface FrameMetrics {
  mandatoryCompleted: number
  interruptibleCompleted: number
  remaining: number
  skippedWithFallback: number
  deadlineOverrunMs: number
  overBudgetJobs: number
  maximumJobRenderMs: number
  staleJobsDiscarded: number
  cancelledJobs: number
  totalAllocationMs: number
  totalDrawMs: number
  totalFlushMs: number
  totalSnapshotMs: number
  totalChunks: number
}

export function emptyMetrics(): FrameMetrics {
  return {
    mandatoryCompleted: 0, interruptibleCompleted: 0, remaining: 0, skippedWithFallback: 0, deadlineOverrunMs: 0, overBudgetJobs: 0, maximumJobRenderMs: 0,
    staleJobsDiscarded: 0, cancelledJobs: 0, totalAllocationMs: 0, totalDrawMs: 0, totalFlushMs: 0, totalSnapshotMs: 0, totalChunks: 0,
  }
}

export const FRAME_BUDGET_MS = 5
export const FRAME_MAX_JOBS = 32
const RANK: Record<TilePriority, number> = { mandatory: 0, visible: 1, overscan: 2 }

function identity(job: TileJob): string {
  return `${tileKeyString(job.key)}@${job.contentGeneration}`
}

/** Runs one job, adding its timings to the metrics. */
export type TileJobExecutor = (job: TileJob, metrics: FrameMetrics) => void

export class TileJobScheduler {
  private jobs: TileJob[] = []
  private readonly ids = new Set<string>()
  private navigationGeneration = 0
  private contentGeneration = 0
  readonly now: () => number

  constructor(now: () => number = () => performance.now()) {
    this.now = now
  }

  /** Moves to new generations; answers how many queued jobs that dropped. */
  setGeneration(navigation: number, content: number): number {
    this.navigationGeneration = navigation
    this.contentGeneration = content
    const before = this.jobs.length
    this.jobs = this.jobs.filter((job) => !this.isStale(job))
    this.ids.clear()
    for (const job of this.jobs) this.ids.add(identity(job))
    return before - this.jobs.length
  }

  private isStale(job: TileJob): boolean {
    return job.navigationGeneration !== this.navigationGeneration || job.contentGeneration !== this.contentGeneration
  }

  enqueue(jobs: readonly TileJob[]): void {
    for (const job of jobs) {
      const id = identity(job)
      if (this.isStale(job) || this.ids.has(id)) continue
      this.ids.add(id)
      this.jobs.push(job)
    }
    this.jobs.sort((a, b) => RANK[a.priority] - RANK[b.priority])
  }

  runFrame(execute: TileJobExecutor): FrameMetrics {
    const metrics = emptyMetrics()
    const start = this.now()
    let ran = 0
    while (this.jobs.length > 0 && ran < FRAME_MAX_JOBS) {
      const job = this.jobs[0]!
      const elapsed = this.now() - start
      if (ran > 0 && elapsed >= FRAME_BUDGET_MS) break
      this.take()
      if (this.isStale(job)) {
        metrics.staleJobsDiscarded++
        continue
      }
      const blocking = job.priority === 'mandatory' && !job.fallbackAvailable
      const tooLong = !blocking && job.fallbackAvailable && elapsed + job.estimatedCost > FRAME_BUDGET_MS
      if (tooLong && ran > 0) {
        this.jobs.unshift(job)
        this.ids.add(identity(job))
        metrics.skippedWithFallback++
        break
      }
      const jobStart = this.now()
      execute(job, metrics)
      const took = this.now() - jobStart
      ran++
      metrics.maximumJobRenderMs = Math.max(metrics.maximumJobRenderMs, took)
      if (took > FRAME_BUDGET_MS) metrics.overBudgetJobs++
      if (job.priority === 'mandatory') metrics.mandatoryCompleted++
      else metrics.interruptibleCompleted++
      metrics.deadlineOverrunMs = Math.max(metrics.deadlineOverrunMs, this.now() - start - FRAME_BUDGET_MS)
      if (tooLong) break
    }
    metrics.remaining = this.jobs.length
    return metrics
  }

  private take(): void {
    const job = this.jobs.shift()
    if (job) this.ids.delete(identity(job))
  }

  clear(): number {
    const dropped = this.jobs.length
    this.jobs = []
    this.ids.clear()
    return dropped
  }

  pending(): number {
    return this.jobs.length
  }
}
