import { unzipSync } from 'fflate'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { bench, describe } from 'vitest'
import { buildLargeFigFile } from './large-document'
import { decodeFigDocument } from './decode-fig-document'
import { graphMessages } from './decode-worker-messages'
import { GraphReceiver } from './graph-receiver'
import { decompressFigKiwiData } from './decompress'
import { readFigKiwiContainer } from './fig-container'
import { compileKiwiSchema, decodeSchemaChunk } from './kiwi-codec'
import { populateFigPages } from './populate-fig-pages'
import { serializeSceneGraph } from './serialized-graph'

// Opening a generated 100,000-node file. The figure is decode + import against the raw kiwi decode
// of the same bytes; beside it the longest single step left on the page thread (one message of the
// graph the worker sends, or building a further page when it is shown) and the peak heap.

const NODE_COUNT = 100_000
const file = await buildLargeFigFile(NODE_COUNT)
const times = new Map<string, number[]>()
let peakHeap = 0

function timed(name: string, fn: () => void) {
  return () => {
    const start = performance.now()
    fn()
    const list = times.get(name) ?? []
    list.push(performance.now() - start)
    times.set(name, list)
    peakHeap = Math.max(peakHeap, process.memoryUsage().heapUsed)
  }
}

const mean = (name: string) => {
  const list = times.get(name) ?? []
  return list.reduce((sum, time) => sum + time, 0) / list.length
}

function rawKiwiDecode() {
  const canvas = unzipSync(file, { filter: (entry) => entry.name === 'canvas.fig' })['canvas.fig']!
  const { chunks } = readFigKiwiContainer(canvas)
  compileKiwiSchema(decodeSchemaChunk(chunks[0]!)).decodeMessage(decompressFigKiwiData(chunks[1]!))
}

/** What the page thread does with the worker's messages, one message at a time. */
function receiveGraph(): SceneGraph {
  const receiver = new GraphReceiver()
  let graph: SceneGraph | null = null
  for (const message of graphMessages(serializeSceneGraph(decodeFigDocument(file, { populate: 'first-page' })))) {
    timed('message', () => {
      const received = structuredClone(message)
      if (received.type === 'graph-part') receiver.receive(received)
      else if (received.type === 'graph' && received.graph) graph = receiver.finish(received.graph)
    })()
  }
  return graph!
}

const options = { iterations: 3, warmupIterations: 0, time: 0 }

function report() {
  const open = mean('open')
  const raw = mean('raw')
  const longestMessage = Math.max(...(times.get('message') ?? [NaN]))
  const page = mean('page')
  console.log(
    [
      `[fig bench] decode and import of ${NODE_COUNT.toLocaleString('en')} nodes: ${(open / raw).toFixed(1)}× the raw kiwi decode ` +
        `(${open.toFixed(0)} ms against ${raw.toFixed(0)} ms)`,
      `[fig bench] longest page-thread step while opening: ${Math.max(longestMessage, page).toFixed(0)} ms ` +
        `(largest graph message ${longestMessage.toFixed(0)} ms, building a further page ${page.toFixed(0)} ms)`,
      `[fig bench] peak heap: ${(peakHeap / 2 ** 20).toFixed(0)} MiB for a ${(file.length / 2 ** 20).toFixed(1)} MiB file`,
    ].join('\n'),
  )
}

describe(`open a ${NODE_COUNT.toLocaleString('en')}-node .fig`, () => {
  bench('raw kiwi decode of the same bytes', timed('raw', rawKiwiDecode), options)
  bench('decode and import (first page and components)', timed('open', () => decodeFigDocument(file, { populate: 'first-page' })), options)
  bench(
    'page thread: receive the graph, then build a further page',
    () => {
      const graph = receiveGraph()
      timed('page', () => populateFigPages(graph, [graph.getPages()[1]!.id]))()
    },
    {
      ...options,
      teardown(_task: unknown, mode: string) {
        if (mode === 'run') report()
      },
    },
  )
})
