// Runs one target until its time is up: each case's input is copied to memory shared with the
// supervisor first (so that a case that hangs or exhausts the heap can still be saved), then read.
// A case that throws anything but a clean error is saved and reported once per kind of failure.
import { createHash } from 'node:crypto'
import { mkdirSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { isCleanError } from './clean-errors'
import { createTarget as clipboardFigmaTarget } from './clipboard-figma-target'
import { createTarget as clipboardOwnTarget } from './clipboard-own-target'
import { createTarget as clipboardRecordsTarget } from './clipboard-records-target'
import { createTarget as figTarget } from './fig-target'
import type { FuzzTarget } from './fuzz-target'
import { createTarget as penTarget } from './pen-target'
import { seededRandom } from './random'

// Imported up front: the module runner that loads this file is closed once it has.
const TARGETS: Record<string, () => Promise<FuzzTarget>> = {
  fig: figTarget,
  'clipboard-figma': clipboardFigmaTarget,
  'clipboard-own': clipboardOwnTarget,
  'clipboard-records': clipboardRecordsTarget,
  pen: penTarget,
}

export const TARGET_NAMES = Object.keys(TARGETS)

export interface LoopOptions {
  target: string
  seconds: number
  seed: number
  findings: string
  /** Int32 words: [case count, input length, 1 while the case is read], then the input bytes. */
  shared: SharedArrayBuffer
  report(message: { type: 'finding'; signature: string; file: string }): void
}

/** A failure's kind: its class, its message without numbers, and where it was thrown. */
function signature(error: unknown): string {
  if (!(error instanceof Error)) return `non-error ${typeof error}`
  const frame = error.stack?.split('\n').find((line) => line.trim().startsWith('at ')) ?? ''
  return `${error.name}: ${error.message.split('\n')[0]!.replace(/\d+/g, 'N').slice(0, 160)} ${frame.trim()}`
}

export function saveFinding(findings: string, target: string, input: Uint8Array, description: string): string {
  mkdirSync(findings, { recursive: true })
  const file = join(findings, `${target}-${createHash('sha1').update(input).digest('hex').slice(0, 12)}`)
  writeFileSync(`${file}.bin`, input)
  writeFileSync(`${file}.txt`, `${description}\n`)
  return `${file}.bin`
}

export async function loadTarget(name: string): Promise<FuzzTarget> {
  const create = TARGETS[name]
  if (!create) throw new Error(`Unknown fuzz target ${name}; known: ${TARGET_NAMES.join(', ')}`)
  return create()
}

/** Answers the number of cases run. */
export async function fuzzLoop(options: LoopOptions): Promise<number> {
  const target = await loadTarget(options.target)
  const random = seededRandom(options.seed)
  const header = new Int32Array(options.shared, 0, 3)
  const body = new Uint8Array(options.shared, 12)
  const seen = new Set<string>()
  const deadline = Date.now() + options.seconds * 1000
  let cases = 0
  while (Date.now() < deadline) {
    let input: Uint8Array
    try {
      input = await target.input(random)
    } catch {
      continue
    }
    // Only inputs that can be saved whole are read.
    if (input.length > body.length) continue
    body.set(input)
    Atomics.store(header, 1, input.length)
    Atomics.store(header, 0, ++cases)
    Atomics.store(header, 2, 1)
    try {
      await target.run(input)
    } catch (error) {
      if (isCleanError(error)) continue
      const kind = signature(error)
      if (seen.has(kind)) continue
      seen.add(kind)
      const detail = error instanceof Error ? (error.stack ?? error.message) : String(error)
      options.report({ type: 'finding', signature: kind, file: saveFinding(options.findings, options.target, input, detail) })
    } finally {
      Atomics.store(header, 2, 0)
    }
  }
  return cases
}
