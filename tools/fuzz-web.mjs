#!/usr/bin/env node
// Fuzzes the web readers in-process, each target in a worker thread for SECONDS (default 60):
//   node tools/fuzz-web.mjs [SECONDS] [TARGET...]      targets: fig, clipboard-figma, clipboard-own, clipboard-records, pen
//   node tools/fuzz-web.mjs replay TARGET FILE...       reads saved inputs again and prints what happens
// A case that throws anything but a clean error, runs longer than CASE_SECONDS or fills the worker's
// heap is a finding: its input is saved in build/fuzz/findings/web/ and the exit status is 1.
// FUZZ_SEED repeats a run.
import { fileURLToPath } from 'node:url'
import { Worker } from 'node:worker_threads'
import { runnerImport } from 'vite'

const CASE_SECONDS = 10
const HEAP_MB = 2048
const INPUT_BYTES = 9 * 1024 * 1024
const root = fileURLToPath(new URL('..', import.meta.url))
const findings = `${root}build/fuzz/findings/web`
const { module: loop } = await runnerImport(fileURLToPath(new URL('./fuzz/fuzz-loop.ts', import.meta.url)), {
  configFile: false,
  logLevel: 'error',
})

/** Runs a target's worker until it is done; stops one whose case hangs, and reports a full heap. */
function runWorker(target, seconds, seed, onFinding) {
  return new Promise((resolve) => {
    const shared = new SharedArrayBuffer(12 + INPUT_BYTES)
    const header = new Int32Array(shared, 0, 3)
    const worker = new Worker(new URL('./fuzz/fuzz-worker.mjs', import.meta.url), {
      workerData: { target, seconds, seed, findings, shared },
      resourceLimits: { maxOldGenerationSizeMb: HEAP_MB },
    })
    let lastCase = 0
    let lastProgress = Date.now()
    let ended = false
    const saveCurrent = (what) => {
      const input = new Uint8Array(shared, 12, Math.min(Atomics.load(header, 1), INPUT_BYTES)).slice()
      onFinding(what, loop.saveFinding(findings, target, input, what))
    }
    const end = (cases) => {
      if (ended) return
      ended = true
      clearInterval(watch)
      resolve(cases)
    }
    const watch = setInterval(() => {
      const current = Atomics.load(header, 0)
      if (current !== lastCase) {
        lastCase = current
        lastProgress = Date.now()
      } else if (current > 0 && Date.now() - lastProgress > CASE_SECONDS * 1000) {
        if (Atomics.load(header, 2) === 1) saveCurrent(`a case ran longer than ${CASE_SECONDS} s`)
        else onFinding(`making an input took longer than ${CASE_SECONDS} s (a fault of the fuzzer)`, '-')
        void worker.terminate()
        end(current)
      }
    }, 250)
    worker.on('message', (message) => {
      if (message.type === 'finding') onFinding(message.signature, message.file)
      else if (message.type === 'done') end(message.cases)
    })
    worker.on('error', (error) => {
      if (Atomics.load(header, 0) > 0) saveCurrent(`the worker failed: ${error.message}`)
      else onFinding(`the target did not start: ${error.stack ?? error.message}`, '-')
      end(Atomics.load(header, 0))
    })
    worker.on('exit', () => end(Atomics.load(header, 0)))
  })
}

async function fuzz(target, seconds, seed) {
  const deadline = Date.now() + seconds * 1000
  const found = []
  let cases = 0
  // A worker stopped by a hang or a full heap is replaced for the time left.
  for (let round = 0; Date.now() < deadline - 1000; round++) {
    const left = Math.ceil((deadline - Date.now()) / 1000)
    cases += await runWorker(target, left, seed + round, (what, file) => {
      found.push(file)
      console.log(`${target}: ${what}\n  input: ${file}`)
    })
    if (found.some((file) => file === '-')) break
  }
  return { cases, found }
}

async function replay(target, files) {
  const { readFileSync } = await import('node:fs')
  const reader = await loop.loadTarget(target)
  for (const file of files) {
    const started = performance.now()
    try {
      await reader.run(new Uint8Array(readFileSync(file)))
      console.log(`${file}: read without error`)
    } catch (error) {
      console.log(`${file}: ${isClean(error) ? 'clean error' : 'FINDING'}: ${error?.stack ?? error}`)
    }
    console.log(`  ${(performance.now() - started).toFixed(0)} ms`)
  }
}

const { module: errors } = await runnerImport(fileURLToPath(new URL('./fuzz/clean-errors.ts', import.meta.url)), {
  configFile: false,
  logLevel: 'error',
})
const isClean = errors.isCleanError
const args = process.argv.slice(2)
if (args[0] === 'replay') {
  await replay(args[1], args.slice(2))
} else {
  const seconds = /^\d+$/.test(args[0] ?? '') ? Number(args.shift()) : 60
  const targets = args.length > 0 ? args : loop.TARGET_NAMES
  const unknown = targets.filter((name) => !loop.TARGET_NAMES.includes(name))
  if (unknown.length > 0) {
    console.error(`Unknown target ${unknown.join(', ')}; known: ${loop.TARGET_NAMES.join(', ')}`)
    process.exit(2)
  }
  const seed = Number(process.env.FUZZ_SEED ?? Date.now() % 2 ** 31)
  console.log(`web fuzz: seed ${seed}, ${seconds} s per target`)
  const summary = []
  for (const target of targets) {
    console.log(`=== ${target}: ${seconds} s`)
    const { cases, found } = await fuzz(target, seconds, seed)
    summary.push(found.length === 0 ? `${target}: ${cases} cases in ${seconds} s, nothing found` : `${target}: FAILED, ${found.length} findings after ${cases} cases (inputs in ${findings})`)
    process.exitCode ||= found.length > 0 ? 1 : 0
  }
  console.log('=== web fuzz summary')
  for (const line of summary) console.log(line)
}
