// At most one pending animation frame for a callback.
export function createFrameTask(callback: () => void) {
  let pending: number | null = null
  return {
    schedule(): void {
      if (pending !== null) return
      pending = requestAnimationFrame(() => {
        pending = null
        callback()
      })
    },
    cancel(): void {
      if (pending !== null) cancelAnimationFrame(pending)
      pending = null
    },
  }
}
