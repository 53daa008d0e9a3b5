/** Hands out at most `capacity` permits; waiting callers get them in the order they asked. */
export class ConcurrencyLimiter {
  available: number
  private readonly deferredTasks: (() => void)[] = []

  constructor(readonly capacity: number) {
    this.available = capacity
  }

  acquire(): Promise<void> {
    if (this.available > 0) {
      this.available -= 1
      return Promise.resolve()
    }
    return new Promise((resolve) => this.deferredTasks.push(resolve))
  }

  /** A waiting caller takes the released permit over directly, so the count never exceeds the capacity. */
  release(): void {
    const next = this.deferredTasks.shift()
    if (next) next()
    else this.available = Math.min(this.capacity, this.available + 1)
  }
}

/**
 * The function with at most `limit` calls running at once. A limit below 1 or not a whole number would
 * block every call forever, so it counts as 1.
 */
export function limitConcurrency<A extends unknown[], R>(fn: (...args: A) => Promise<R> | R, limit: number): (...args: A) => Promise<R> {
  const limiter = new ConcurrencyLimiter(Number.isFinite(limit) && limit >= 1 ? Math.floor(limit) : 1)
  return async function (this: unknown, ...args: A): Promise<R> {
    await limiter.acquire()
    try {
      return await fn.apply(this, args)
    } finally {
      limiter.release()
    }
  }
}
