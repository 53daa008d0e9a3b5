// The X pointer and screen, as the desktop tests drive them: where a window sits, a mouse drag, a picture of the screen.
import { execFileSync } from 'node:child_process'
import { mkdirSync } from 'node:fs'
import { dirname } from 'node:path'

export interface ScreenPoint {
  x: number
  y: number
}

const sleep = (ms: number) => new Promise((wake) => setTimeout(wake, ms))
export const xdotool = (...args: string[]) => execFileSync('xdotool', args)

/** The window's client area on the X screen, found by its title. */
export function windowOrigin(title: string): ScreenPoint {
  const info = execFileSync('xwininfo', ['-name', title], { encoding: 'utf8' })
  const read = (label: string) => Number(new RegExp(`${label}:\\s+(-?\\d+)`).exec(info)?.[1] ?? NaN)
  return { x: read('Absolute upper-left X'), y: read('Absolute upper-left Y') }
}

/**
 * Presses at `from`, moves to `to` in steps and releases there. The page draws slowly under Xvfb: the press waits
 * for the frame that shows what it lands on, and the release for the frame of the last move (a drop target needs it).
 */
export async function pointerDrag(from: ScreenPoint, to: ScreenPoint): Promise<void> {
  const steps = 12
  xdotool('mousemove', String(from.x), String(from.y))
  await sleep(600)
  xdotool('mousedown', '1')
  for (let step = 1; step <= steps; step++) {
    xdotool('mousemove', String(Math.round(from.x + ((to.x - from.x) * step) / steps)), String(Math.round(from.y + ((to.y - from.y) * step) / steps)))
    await sleep(50)
  }
  await sleep(300)
  xdotool('mouseup', '1')
  await sleep(300)
}

/** A picture of the whole X screen at `path`. */
export function screenPicture(path: string): void {
  mkdirSync(dirname(path), { recursive: true })
  execFileSync('import', ['-window', 'root', path])
}
