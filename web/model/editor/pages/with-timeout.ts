export const OPERATION_TIMED_OUT = 'The operation was timed out'

/** The failure of a bounded wait; a `DOMException` named TimeoutError where the platform has one. */
export function operationTimeoutError(): Error {
  return typeof DOMException === 'function' ? new DOMException(OPERATION_TIMED_OUT, 'TimeoutError') : new Error(OPERATION_TIMED_OUT)
}

export function isOperationTimeout(error: unknown): boolean {
  return error instanceof Error && error.message === OPERATION_TIMED_OUT
}

/**
 * Settles with the action's result, or fails with the timeout error when `ms` pass first. Aborting the
 * signal stops the timer, so that only the action can settle the wait from then on.
 */
export function withTimeout<T>(action: () => Promise<T>, ms: number, options: { signal?: AbortSignal } = {}): Promise<T> {
  const { signal } = options
  return new Promise<T>((resolve, reject) => {
    let timer: ReturnType<typeof setTimeout> | undefined
    const stopTimer = () => {
      if (timer !== undefined) clearTimeout(timer)
      timer = undefined
    }
    if (!signal?.aborted) {
      timer = setTimeout(() => {
        timer = undefined
        signal?.removeEventListener('abort', stopTimer)
        reject(operationTimeoutError())
      }, ms)
      signal?.addEventListener('abort', stopTimer, { once: true })
    }
    const settle = (finish: () => void) => {
      stopTimer()
      signal?.removeEventListener('abort', stopTimer)
      finish()
    }
    action().then(
      (value) => settle(() => resolve(value)),
      (error: unknown) => settle(() => reject(error)),
    )
  })
}
