// Screenshots of the X display as evidence. WebKit paints the window some time after the page
// changes (seconds on a loaded machine): the picture is taken once the window shows the dark
// interface rather than the light boot splash, and a moment later for the last change.
import { execFileSync } from 'node:child_process'
import { mkdirSync } from 'node:fs'

const pause = (ms: number) => new Promise((wake) => setTimeout(wake, ms))
const pixel = (x: number, y: number) => [...execFileSync('import', ['-window', 'root', '-crop', `1x1+${x}+${y}`, '-depth', '8', 'rgb:-'])]

export async function windowScreenshot(name: string): Promise<void> {
  for (let attempt = 0; attempt < 100 && pixel(20, 700).some((channel) => channel > 60); attempt++) await pause(200)
  await pause(1000)
  mkdirSync('test-results', { recursive: true })
  execFileSync('import', ['-window', 'root', `test-results/${name}`])
}
