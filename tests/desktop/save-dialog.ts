// The native save dialog under Xvfb, answered with xdotool: Return keeps the proposed name in the
// folder the program started in.
import { execFileSync } from 'node:child_process'

export const visibleWindows = (...args: string[]) =>
  execFileSync('xdotool', ['search', '--onlyvisible', ...args], { encoding: 'utf8' }).trim().split('\n').filter(Boolean)

/** Waits for a visible window of the program other than its main window (the dialog has no title) and presses Return in it. */
export async function acceptSaveDialog(): Promise<void> {
  const main = visibleWindows('--name', '^Brivel Design$')
  for (let attempt = 0; attempt < 300; attempt++) {
    const dialog = visibleWindows('--class', 'brivel').find((id) => !main.includes(id))
    if (dialog) {
      execFileSync('xdotool', ['windowfocus', '--sync', dialog])
      execFileSync('xdotool', ['key', 'Return'])
      return
    }
    await new Promise((wake) => setTimeout(wake, 100))
  }
  throw new Error('no save dialog appeared')
}
