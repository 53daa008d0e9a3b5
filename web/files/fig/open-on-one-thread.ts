// The app's way of opening a .fig file through the decode worker, with the worker's steps and the
// page's steps run one after the other on one thread, for benchmarks: every message the page
// handles (its structured clone included) is a page task.
import { readFileSync } from 'node:fs'
import { unzipSync } from 'fflate'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { decodeFigDocumentWithRecords } from './decode-fig-document'
import { graphMessages } from './decode-worker-messages'
import { decompressFigKiwiData } from './decompress'
import { readFigKiwiContainer } from './fig-container'
import { GraphReceiver } from './graph-receiver'
import { compileKiwiSchema, decodeSchemaChunk } from './kiwi-codec'
import { registerOpenedBytes } from './opened-bytes'
import { nextTask } from '../../model/editor/pages/run-in-slices'

export interface Opened {
  graph: SceneGraph
  /** The longest task the page ran, in milliseconds. */
  longestTask: number
}

/** Reads the bytes as any reader of the format does: unzip, schema, inflate, decode. */
export function rawKiwiDecode(file: Uint8Array): unknown {
  const canvas = unzipSync(file, { filter: (entry) => entry.name === 'canvas.fig' })['canvas.fig']
  if (!canvas) throw new Error('no canvas.fig in the archive')
  const { chunks } = readFigKiwiContainer(canvas)
  return compileKiwiSchema(decodeSchemaChunk(chunks[0]!)).decodeMessage(decompressFigKiwiData(chunks[1]!))
}

/** Opens the file up to its first page ready on the page, as `openFigArchive` does with a worker. */
export async function openOnOneThread(file: Uint8Array): Promise<Opened> {
  // The worker: decode, plan, and send the graph in parts, keeping nothing of it. It finishes
  // before the page starts, so that the page's tasks do not pay for collecting the worker's heap.
  const { graph: built, records } = decodeFigDocumentWithRecords(file, { populate: 'planned' })
  const sent = [...graphMessages(built, { release: true, records })]
  const receiver = new GraphReceiver()
  let graph: SceneGraph | null = null
  let longestTask = 0
  for (let next = sent.shift(); next; next = sent.shift()) {
    const { message, transfer } = next
    // The page: one task per message, then the slices that build the first page.
    const start = performance.now()
    const received = structuredClone(message, { transfer })
    if (received.type === 'graph-part') receiver.receive(received)
    else if (received.type === 'graph' && received.graph) {
      let sliceStart = start
      const yieldToPage = async () => {
        longestTask = Math.max(longestTask, performance.now() - sliceStart)
        await nextTask()
        sliceStart = performance.now()
      }
      graph = await receiver.finishInSlices(received.graph, { yieldToPage })
      registerOpenedBytes(graph, async () => file)
      longestTask = Math.max(longestTask, performance.now() - sliceStart)
      continue
    }
    longestTask = Math.max(longestTask, performance.now() - start)
  }
  if (!graph) throw new Error('the worker sent no graph')
  return { graph, longestTask }
}

/** Entry of a fresh process that decodes the file at `path` once, as the floor. */
export function rawDecodeOnce([path]: string[]): void {
  rawKiwiDecode(new Uint8Array(readFileSync(path!)))
}
