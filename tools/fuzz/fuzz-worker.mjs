// One fuzz target in a worker thread, so that the supervisor can stop a case that hangs and cap the heap.
import { parentPort, workerData } from 'node:worker_threads'
import { fileURLToPath } from 'node:url'
import { runnerImport } from 'vite'

const { module } = await runnerImport(fileURLToPath(new URL('./fuzz-loop.ts', import.meta.url)), { configFile: false, logLevel: 'error' })
const cases = await module.fuzzLoop({ ...workerData, report: (message) => parentPort.postMessage(message) })
parentPort.postMessage({ type: 'done', cases })
