// The flashes a renderer holds and draws with its overlays; expired ones are dropped as they are read.
import type { ActivityMarks } from '../../model/editor/services/activity-marks'
import { AI_DONE_DURATION_MS, FLASH_DURATION_MS } from './flash-timing'

export class ActivityMarkSet implements ActivityMarks {
  /** Start times by node id. */
  readonly flashes = new Map<string, number>()
  readonly active = new Set<string>()
  readonly done = new Map<string, number>()

  constructor(private readonly now: () => number = () => performance.now()) {}

  flashNode(id: string): void {
    this.flashes.set(id, this.now())
  }

  aiMarkActive(ids: readonly string[]): void {
    for (const id of ids) this.active.add(id)
  }

  /** Only nodes that were active get a done flash. */
  aiMarkDone(ids: readonly string[]): void {
    this.aiFlashDone(ids.filter((id) => this.active.delete(id)))
  }

  aiFlashDone(ids: readonly string[]): void {
    const now = this.now()
    for (const id of ids) this.done.set(id, now)
  }

  aiClearActive(): void {
    this.active.clear()
  }

  aiClearAll(): void {
    this.active.clear()
    this.done.clear()
  }

  hasActiveFlashes(): boolean {
    this.trim()
    return this.flashes.size > 0 || this.active.size > 0 || this.done.size > 0
  }

  /** Drops marks whose time is over and those of nodes that no longer exist. */
  trim(exists: (id: string) => boolean = () => true): void {
    const now = this.now()
    for (const [id, start] of this.flashes) if (now - start >= FLASH_DURATION_MS || !exists(id)) this.flashes.delete(id)
    for (const [id, start] of this.done) if (now - start >= AI_DONE_DURATION_MS || !exists(id)) this.done.delete(id)
    for (const id of this.active) if (!exists(id)) this.active.delete(id)
  }
}
