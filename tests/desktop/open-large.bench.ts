// `make bench`: the desktop program opening the generated 100,000-node .fig file given on its command line,
// from its start to the first painted canvas of the file's first page, against the raw kiwi decode of the
// same bytes (in Node, measured in the same run); with the phases of the median open and the longest the
// page went without a turn while opening. What desktop users wait for: the Node figures of the open do
// not show the desktop engine. Runs under Xvfb with the test build.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { bench, describe } from 'vitest'
import { buildLargeFigFile } from '../../web/files/fig/large-document'
import { rawKiwiDecode } from '../../web/files/fig/open-on-one-thread'
import { DesktopApp } from './desktop-app'

const NODE_COUNT = 100_000
const RUNS = 3
const FLOOR_RUNS = 5

interface Open {
  ms: number
  /** Each preparation phase with the moment it was first seen, from the start. */
  phases: [string, number][]
  longestFreeze: number
  /** The preparation phase the page was in when its longest wait ended. */
  longestIn: string | null
}

const median = <T>(values: T[], by: (value: T) => number) => [...values].sort((a, b) => by(a) - by(b))[Math.floor(values.length / 2)]!

// Records in the page how long it went without a turn, from as early as the control socket answers,
// and in which phase of the preparation that turn came.
const FREEZE_PROBE = `(() => {
  const probe = (window.__openBench = { longest: 0, phase: null })
  let last = performance.now()
  const tick = () => {
    const now = performance.now()
    if (now - last > probe.longest) {
      probe.longest = now - last
      probe.phase = window.zavezaDudove.getStore?.()?.state?.preparation?.phase ?? null
    }
    last = now
    setTimeout(tick, 0)
  }
  tick()
  return true
})()`
const STATE = `(() => {
  const tabs = window.zavezaDudove.getTabs()
  const ready = tabs.length === 1 && !tabs[0].isPreparing && document.querySelector('[data-test-id=canvas-element]')?.dataset.ready === '1'
  return { ready, phase: window.zavezaDudove.getStore?.()?.state?.preparation?.phase ?? null, longest: window.__openBench?.longest ?? 0, longestIn: window.__openBench?.phase ?? null }
})()`

async function openOnce(dir: string): Promise<Open> {
  const started = performance.now()
  const app = await DesktopApp.launch({ cwd: dir, args: ['large.fig'] })
  try {
    await app.eval(FREEZE_PROBE)
    const phases: [string, number][] = []
    for (;;) {
      const state = await app.eval<{ ready: boolean; phase: string | null; longest: number; longestIn: string | null }>(STATE)
      const at = performance.now() - started
      if (state.phase && phases.at(-1)?.[0] !== state.phase) phases.push([state.phase, at])
      if (state.ready) return { ms: at, phases, longestFreeze: state.longest, longestIn: state.longestIn }
      if (at > 180_000) throw new Error('the large file did not open within 3 minutes')
      await new Promise((wake) => setTimeout(wake, 20))
    }
  } finally {
    await app.stop()
  }
}

function describePhases(open: Open): string {
  const seconds = (ms: number) => `${(ms / 1000).toFixed(1)} s`
  const phases = open.phases.map(([phase, at], i) => `${phase} ${seconds((open.phases[i + 1]?.[1] ?? open.ms) - at)}`)
  return [`start ${seconds(open.phases[0]?.[1] ?? open.ms)}`, ...phases].join(', ')
}

if (!process.env.DISPLAY) {
  console.log('Skipping the desktop large-file open benchmark: no display (tools/bench-all.sh runs it under Xvfb)')
} else {
  const file = await buildLargeFigFile(NODE_COUNT)
  const dir = mkdtempSync(join(tmpdir(), 'brivel-open-bench-'))
  try {
    writeFileSync(join(dir, 'large.fig'), file)
    const opens: Open[] = []
    const floor: number[] = []
    rawKiwiDecode(file)
    for (let run = 0; run < Math.max(RUNS, FLOOR_RUNS); run++) {
      if (run < RUNS) opens.push(await openOnce(dir))
      if (run < FLOOR_RUNS) {
        const start = performance.now()
        rawKiwiDecode(file)
        floor.push(performance.now() - start)
      }
    }
    const open = median(opens, (o) => o.ms)
    const decode = median(floor, (ms) => ms)
    console.log(
      `[desktop bench] ${NODE_COUNT.toLocaleString('en')}-node file opened from the command line to its first painted page: ${(open.ms / decode).toFixed(2)}× the raw kiwi decode (same bytes, Node) floor (median ${(open.ms / 1000).toFixed(1)} s against ${decode.toFixed(0)} ms, ${RUNS} opens)`,
    )
    const frozen = opens.reduce((a, b) => (b.longestFreeze > a.longestFreeze ? b : a))
    console.log(
      `[desktop bench] its phases: ${describePhases(open)}; longest the page went without a turn: ${frozen.longestFreeze.toFixed(0)} ms (ending in ${frozen.longestIn ?? 'no'} phase)`,
    )
  } finally {
    rmSync(dir, { recursive: true, force: true })
  }
}

describe('desktop open of a large file', () => {
  bench('figures printed above', () => {}, { iterations: 1 })
})
