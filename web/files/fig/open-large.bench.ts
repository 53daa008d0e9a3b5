import { bench, describe } from 'vitest'
import { buildLargeFigFile } from '../../../tools/fig-generate'
import { decodeFigDocument } from './decode-fig-document'
import { decompressFigKiwiData } from './decompress'
import { readFigKiwiContainer } from './fig-container'
import { compileKiwiSchema, decodeSchemaChunk } from './kiwi-codec'
import { deserializeSceneGraph, serializeSceneGraph } from './serialized-graph'
import { populateFigPages } from './populate-fig-pages'
import { unzipSync } from 'fflate'

// Opening a generated 100,000-node file. The figure is decode + import against the raw kiwi decode
// of the same bytes; beside it the longest step left on the page thread (rebuilding the graph the
// worker sends, or building a further page when it is shown) and the peak heap.

const NODE_COUNT = 100_000
const file = await buildLargeFigFile(NODE_COUNT)
const mean = new Map<string, number>()
const pageBuilds: number[] = []
let peakHeap = 0
const sampleHeap = () => (peakHeap = Math.max(peakHeap, process.memoryUsage().heapUsed))

function rawKiwiDecode() {
  const canvas = unzipSync(file, { filter: (entry) => entry.name === 'canvas.fig' })['canvas.fig']!
  const { chunks } = readFigKiwiContainer(canvas)
  compileKiwiSchema(decodeSchemaChunk(chunks[0]!)).decodeMessage(decompressFigKiwiData(chunks[1]!))
}

const serialized = serializeSceneGraph(decodeFigDocument(file, { populate: 'first-page' }))
const options = (name: string) => ({
  iterations: 3,
  warmupIterations: 1,
  time: 0,
  teardown(task: { result?: { mean?: number; latency?: { mean?: number } } }, mode: string) {
    if (mode !== 'run') return
    mean.set(name, task.result?.latency?.mean ?? task.result?.mean ?? NaN)
    if (mean.size === 4) report()
  },
})

function report() {
  const raw = mean.get('raw')!
  const open = mean.get('open')!
  const page = pageBuilds.reduce((sum, time) => sum + time, 0) / pageBuilds.length
  const pageThread = Math.max(mean.get('rebuild')!, page)
  console.log(
    [
      `[fig bench] decode and import of ${NODE_COUNT.toLocaleString('en')} nodes: ${(open / raw).toFixed(1)}× the raw kiwi decode ` +
        `(${open.toFixed(0)} ms against ${raw.toFixed(0)} ms)`,
      `[fig bench] longest page-thread step while opening: ${pageThread.toFixed(0)} ms ` +
        `(graph rebuild ${mean.get('rebuild')!.toFixed(0)} ms, building a further page ${page.toFixed(0)} ms)`,
      `[fig bench] peak heap: ${(peakHeap / 2 ** 20).toFixed(0)} MiB for a ${(file.length / 2 ** 20).toFixed(1)} MiB file`,
    ].join('\n'),
  )
}

describe(`open a ${NODE_COUNT.toLocaleString('en')}-node .fig`, () => {
  bench('raw kiwi decode of the same bytes', rawKiwiDecode, options('raw'))
  bench('decode and import (first page and components)', () => {
    sampleHeap()
    decodeFigDocument(file, { populate: 'first-page' })
    sampleHeap()
  }, options('open'))
  bench('page thread: rebuild the graph the worker sends', () => {
    deserializeSceneGraph(structuredClone(serialized))
    sampleHeap()
  }, options('rebuild'))
  // Timed inside: each run needs a graph whose further page is not built yet.
  bench('page thread: rebuild, then build a further page when shown', () => {
    const graph = deserializeSceneGraph(structuredClone(serialized))
    const start = performance.now()
    populateFigPages(graph, [graph.getPages()[1]!.id])
    pageBuilds.push(performance.now() - start)
    sampleHeap()
  }, options('page'))
})
