import { afterEach, beforeEach, vi } from 'vitest'

/** Animation frames run by hand: `runFrame` runs the callbacks requested so far; `pending` counts them. */
export function useManualFrames() {
  let frames: (() => void)[] = []
  beforeEach(() => {
    frames = []
    vi.stubGlobal('requestAnimationFrame', (run: () => void) => frames.push(run))
    vi.stubGlobal('cancelAnimationFrame', () => {})
  })
  afterEach(() => vi.unstubAllGlobals())
  return {
    runFrame() {
      const due = frames
      frames = []
      for (const run of due) run()
    },
    pending: () => frames.length,
  }
}
