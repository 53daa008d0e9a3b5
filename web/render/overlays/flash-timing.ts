// How the activity marks fade: a flash eases in while closing in on its node, holds, then fades; an agent's
// working mark pulses; a done mark rises and falls.

export const FLASH_DURATION_MS = 900
export const AI_DONE_DURATION_MS = 800
const FLASH_IN_MS = 200
const FLASH_HOLD_UNTIL_MS = 600
const FLASH_OUT_MS = 300
const FLASH_START_PADDING = 30
const AI_PULSE_PERIOD_MS = 1500
const AI_DONE_RISE = 0.3

const easeInOutQuad = (t: number) => (t < 0.5 ? 2 * t * t : 1 - (-2 * t + 2) ** 2 / 2)

/** Alpha and extra padding of a flash `elapsed` ms old; null once it is over. */
export function flashFrame(elapsed: number): { alpha: number; extraPadding: number } | null {
  if (elapsed < 0 || elapsed >= FLASH_DURATION_MS) return null
  if (elapsed < FLASH_IN_MS) {
    const t = elapsed / FLASH_IN_MS
    return { alpha: easeInOutQuad(t), extraPadding: FLASH_START_PADDING * (1 - t) }
  }
  if (elapsed <= FLASH_HOLD_UNTIL_MS) return { alpha: 1, extraPadding: 0 }
  const e = (elapsed - FLASH_HOLD_UNTIL_MS) / FLASH_OUT_MS
  return { alpha: 1 - e * e, extraPadding: 0 }
}

export function aiActiveAlpha(now: number): number {
  return 0.3 + 0.5 * (0.5 + 0.5 * Math.sin((2 * Math.PI * (now % AI_PULSE_PERIOD_MS)) / AI_PULSE_PERIOD_MS))
}

/** Alpha of a done mark `elapsed` ms old; null once it is over. */
export function aiDoneAlpha(elapsed: number): number | null {
  if (elapsed < 0 || elapsed >= AI_DONE_DURATION_MS) return null
  const t = elapsed / AI_DONE_DURATION_MS
  return t < AI_DONE_RISE ? t / AI_DONE_RISE : (1 - t) / (1 - AI_DONE_RISE)
}
