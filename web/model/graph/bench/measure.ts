// Figures for `make bench`: every speed is printed as a ratio against a floor measured in the same
// run, so that the number means the same on a loaded or a quiet machine.
import { setFlagsFromString } from 'node:v8'
import { runInNewContext } from 'node:vm'

setFlagsFromString('--expose-gc')
const collectGarbage = runInNewContext('gc') as () => void

function timeOnce(fn: () => void): number {
  const start = performance.now()
  fn()
  return performance.now() - start
}

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b)
  return sorted[Math.floor(sorted.length / 2)] ?? NaN
}

/** Times one run from a collected heap, so that it never pays for the garbage of the run before. */
async function timeOnceAsync(fn: () => Promise<unknown>): Promise<number> {
  collectGarbage()
  const start = performance.now()
  await fn()
  return performance.now() - start
}

/** Prints the median of the subject's times as a ratio of the floor's: "label: N× the floor-name floor". */
export function printRatio(label: string, subjectTimes: number[], floorName: string, floorTimes: number[]): void {
  const s = median(subjectTimes)
  const f = median(floorTimes)
  console.log(`${label}: ${(s / f).toFixed(2)}× the ${floorName} floor (${s.toFixed(1)} ms against ${f.toFixed(1)} ms)`)
}

/** Runs subject and floor in alternation and prints "label: N× the floor-name floor". */
export function reportRatio(label: string, subject: () => void, floorName: string, floor: () => void, rounds = 9): void {
  subject()
  floor()
  const subjectTimes: number[] = []
  const floorTimes: number[] = []
  for (let round = 0; round < rounds; round++) {
    subjectTimes.push(timeOnce(subject))
    floorTimes.push(timeOnce(floor))
  }
  printRatio(label, subjectTimes, floorName, floorTimes)
}

/**
 * reportRatio for a subject or floor that finishes later, each run starting from a collected heap:
 * a floor timed right after a subject that leaves much garbage would otherwise pay for it.
 */
export async function reportRatioAsync(
  label: string,
  subject: () => Promise<unknown>,
  floorName: string,
  floor: () => Promise<unknown>,
  rounds = 9,
): Promise<void> {
  await subject()
  await floor()
  const subjectTimes: number[] = []
  const floorTimes: number[] = []
  for (let round = 0; round < rounds; round++) {
    subjectTimes.push(await timeOnceAsync(subject))
    floorTimes.push(await timeOnceAsync(floor))
  }
  printRatio(label, subjectTimes, floorName, floorTimes)
}

/** Heap bytes that stay alive per item of what `build` makes. */
export function heapBytesPerItem(build: () => unknown, items: number): number {
  collectGarbage()
  const before = process.memoryUsage().heapUsed
  const kept = build()
  collectGarbage()
  const after = process.memoryUsage().heapUsed
  if (kept === undefined) throw new Error('build must return what it made')
  return (after - before) / items
}

/** A small seeded generator, so that every run probes the same points. */
export function seededRandom(seed: number): () => number {
  let state = seed >>> 0
  return () => {
    state = (state + 0x6d2b79f5) >>> 0
    let t = state
    t = Math.imul(t ^ (t >>> 15), t | 1)
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61)
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296
  }
}
