import { deflateSync } from 'fflate'
import { bench, describe } from 'vitest'
import { buildLargeFigFile } from './large-document'
import { buildFigFileParts } from './build-fig-file'
import { decodeFigDocument } from './decode-fig-document'
import { registerOpenedBytes } from './opened-bytes'
import { packFigArchive } from './pack-fig-archive'

// Writing a generated 100,000-node document in the browser's way: encoding and packing against
// raw-deflating the same kiwi data alone, with the peak heap.

const NODE_COUNT = 100_000
const file = await buildLargeFigFile(NODE_COUNT)
const graph = decodeFigDocument(file, { populate: 'first-page' })
registerOpenedBytes(graph, async () => file)
const page = graph.getPages()[0]!
graph.updateNode(graph.getChildren(page.id)[0]!.id, { name: 'Edited' })
const parts = await buildFigFileParts(graph)

const times = new Map<string, number[]>()
let peakHeap = 0

function timed(name: string, fn: () => Promise<unknown> | unknown) {
  return async () => {
    const start = performance.now()
    await fn()
    times.set(name, [...(times.get(name) ?? []), performance.now() - start])
    peakHeap = Math.max(peakHeap, process.memoryUsage().heapUsed)
  }
}

const mean = (name: string) => {
  const list = times.get(name) ?? []
  return list.reduce((sum, time) => sum + time, 0) / list.length
}

const options = { iterations: 3, warmupIterations: 0, time: 0 }

function report() {
  const write = mean('write')
  const pack = mean('pack')
  const deflate = mean('deflate')
  console.log(
    [
      `[fig bench] encode and pack ${NODE_COUNT.toLocaleString('en')} nodes: ${(write / deflate).toFixed(1)}× deflating the kiwi data alone ` +
        `(${write.toFixed(0)} ms against ${deflate.toFixed(0)} ms; packing alone ${(pack / deflate).toFixed(2)}×)`,
      `[fig bench] peak heap while writing: ${(peakHeap / 2 ** 20).toFixed(0)} MiB for ${(parts.kiwiData.length / 2 ** 20).toFixed(1)} MiB of kiwi data`,
    ].join('\n'),
  )
}

describe(`write a ${NODE_COUNT.toLocaleString('en')}-node .fig in a browser`, () => {
  bench('raw DEFLATE of the same kiwi data alone', timed('deflate', () => deflateSync(parts.kiwiData)), options)
  bench('pack the archive from its parts', timed('pack', () => packFigArchive(parts)), options)
  bench(
    'encode the edited document and pack it',
    timed('write', async () => packFigArchive(await buildFigFileParts(graph))),
    {
      ...options,
      teardown(_task: unknown, mode: string) {
        if (mode === 'run') report()
      },
    },
  )
})
