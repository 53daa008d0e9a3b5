// One animation frame per editor store: every canvas of the store, and the activity-mark loop, draw in it.

type FrameCallback = () => void

export interface FrameClock {
  request(run: () => void): number
  cancel(id: number): void
}

const animationFrames: FrameClock = {
  request: (run) => (typeof requestAnimationFrame === 'function' ? requestAnimationFrame(run) : (setTimeout(run, 16) as unknown as number)),
  cancel: (id) => (typeof cancelAnimationFrame === 'function' ? cancelAnimationFrame(id) : clearTimeout(id)),
}

export class FrameScheduler {
  private readonly callbacks = new Set<FrameCallback>()
  private frameId: number | null = null

  constructor(private readonly clock: FrameClock = animationFrames) {}

  schedule(callback: FrameCallback): void {
    this.callbacks.add(callback)
    this.frameId ??= this.clock.request(() => this.runFrame())
  }

  cancel(callback: FrameCallback): void {
    this.callbacks.delete(callback)
    if (this.callbacks.size === 0 && this.frameId !== null) {
      this.clock.cancel(this.frameId)
      this.frameId = null
    }
  }

  /** Callbacks scheduled while the frame runs wait for the next one. */
  private runFrame(): void {
    this.frameId = null
    const due = [...this.callbacks]
    this.callbacks.clear()
    for (const callback of due) callback()
  }
}

const schedulers = new WeakMap<object, FrameScheduler>()

/** The store's scheduler, made on first use. */
export function frameSchedulerFor(owner: object): FrameScheduler {
  let scheduler = schedulers.get(owner)
  if (!scheduler) {
    scheduler = new FrameScheduler()
    schedulers.set(owner, scheduler)
  }
  return scheduler
}
