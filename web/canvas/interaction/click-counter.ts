// Counts the clicks of a click sequence: close in time and place, else a new sequence starts.
const SEQUENCE_MS = 500
const SEQUENCE_PIXELS = 5

export function createClickCounter(now: () => number = () => performance.now()) {
  let count = 0
  let last: { at: number; sx: number; sy: number } | null = null
  return {
    recordClick(sx: number, sy: number): number {
      const at = now()
      const continues = last !== null && at - last.at < SEQUENCE_MS && Math.abs(sx - last.sx) < SEQUENCE_PIXELS && Math.abs(sy - last.sy) < SEQUENCE_PIXELS
      count = continues ? count + 1 : 1
      last = { at, sx, sy }
      return count
    },
    getClickCount: () => count,
  }
}
