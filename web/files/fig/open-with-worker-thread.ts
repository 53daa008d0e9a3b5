// Opening a .fig file the app's way in a fresh process, for the memory benchmark: the decode
// worker's half runs on a worker thread with a heap of its own, the page's half on the main
// thread, each message handled as it arrives.
import { readFileSync } from 'node:fs'
import { isMainThread, parentPort, Worker, workerData } from 'node:worker_threads'
import { decodeFigDocumentWithRecords } from './decode-fig-document'
import { graphMessages, type WorkerToPage } from './decode-worker-messages'
import { GraphReceiver } from './graph-receiver'

function decodeAndSend(path: string): void {
  const { graph, records } = decodeFigDocumentWithRecords(new Uint8Array(readFileSync(path)), { populate: 'planned' })
  for (const { message, transfer } of graphMessages(graph, { release: true, records })) parentPort!.postMessage(message, transfer as ArrayBuffer[])
}

function receive(worker: Worker): Promise<void> {
  const receiver = new GraphReceiver()
  return new Promise((resolve, reject) => {
    worker.on('error', reject)
    worker.on('message', (message: WorkerToPage) => {
      if (message.type === 'graph-part') receiver.receive(message)
      else if (message.type === 'graph' && message.graph) {
        receiver.finish(message.graph)
        resolve()
      }
    })
  })
}

/**
 * Entry of a process that opens the file at `path` once. The process's script runs again on the
 * worker thread, where this takes the worker's half.
 */
export async function openOnce([path]: string[]): Promise<void> {
  if (!isMainThread) return decodeAndSend((workerData as { path: string }).path)
  const worker = new Worker(process.argv[1]!, { workerData: { path } })
  try {
    await receive(worker)
  } finally {
    await worker.terminate()
  }
}
