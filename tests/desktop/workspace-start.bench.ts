// `make bench`: the desktop program from its start to the first painted canvas of a fixture opened on
// the command line, against a bare WebKitGTK window that paints a blank page of the same app://
// scheme; printed as the ratio of the median times. Runs under Xvfb with the test build.
import { execFileSync, spawn } from 'node:child_process'
import { copyFileSync, existsSync, mkdtempSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { bench, describe } from 'vitest'
import { DesktopApp } from './desktop-app'

const FIXTURE = fileURLToPath(new URL('../../../shared/fixtures/fig/corners.fig', import.meta.url))
const SOURCE = fileURLToPath(new URL('./bench/blank-window.c', import.meta.url))
const RUNS = 5

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!

function compileBlankWindow(dir: string): string {
  const program = join(dir, 'blank-window')
  const flags = execFileSync('pkg-config', ['--cflags', '--libs', 'webkit2gtk-4.1'], { encoding: 'utf8' }).trim().split(/\s+/)
  execFileSync('cc', ['-O2', '-o', program, SOURCE, ...flags])
  return program
}

function blankWindowTime(program: string, profile: string): Promise<number> {
  return new Promise((done, fail) => {
    const started = performance.now()
    const child = spawn(program, [], { env: { ...process.env, XDG_DATA_HOME: join(profile, 'data'), XDG_CACHE_HOME: join(profile, 'cache') } })
    child.stdout.on('data', (chunk: Buffer) => {
      if (chunk.toString().includes('painted')) done(performance.now() - started)
    })
    child.on('error', fail)
    child.on('exit', (code) => code !== 0 && fail(new Error(`blank window exited with ${code}`)))
  })
}

async function appTime(dir: string): Promise<number> {
  const started = performance.now()
  const app = await DesktopApp.launch({ cwd: dir, args: ['corners.fig'] })
  try {
    await app.until(
      '(() => { const t = window.zavezaDudove.getTabs(); return t.length === 1 && !t[0].isPreparing && document.querySelector("[data-test-id=canvas-element]")?.dataset.ready === "1" })()',
      2400,
    )
    return performance.now() - started
  } finally {
    await app.stop()
  }
}

if (!existsSync(FIXTURE)) {
  console.log(`Skipping the desktop start benchmark: ${FIXTURE} is absent`)
} else if (!process.env.DISPLAY) {
  console.log('Skipping the desktop start benchmark: no display (tools/bench-all.sh runs it under Xvfb)')
} else {
  const dir = mkdtempSync(join(tmpdir(), 'brivel-start-bench-'))
  try {
    copyFileSync(FIXTURE, join(dir, 'corners.fig'))
    const program = compileBlankWindow(dir)
    const app: number[] = []
    const blank: number[] = []
    for (let run = 0; run < RUNS; run++) {
      app.push(await appTime(dir))
      const profile = mkdtempSync(join(tmpdir(), 'brivel-blank-'))
      blank.push(await blankWindowTime(program, profile))
      rmSync(profile, { recursive: true, force: true })
    }
    const [appMedian, blankMedian] = [median(app), median(blank)]
    console.log(
      `desktop start to the first painted canvas of corners.fig: ${(appMedian / blankMedian).toFixed(2)}× a bare WebKitGTK window painting a blank app:// page (median ${appMedian.toFixed(0)} ms against ${blankMedian.toFixed(0)} ms, ${RUNS} runs each)`,
    )
  } finally {
    rmSync(dir, { recursive: true, force: true })
  }
}

describe('desktop start', () => {
  bench('figures printed above', () => {}, { iterations: 1 })
})
