import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { FigPageListCallback } from './decode-fig-kiwi'
import { decodeFigDocument } from './decode-fig-document'
import type { OpenMessage, WorkerToPage } from './decode-worker-messages'
import { registerFigSession, type WorkerLink } from './fig-session'
import { registerOpenedBytes } from './opened-bytes'
import { GraphReceiver } from './graph-receiver'

export interface OpenFigOptions {
  populate?: 'first-page' | 'none'
  signal?: AbortSignal
  onPages?: FigPageListCallback
}

const WORKER_FAILED = 'Worker failed to parse .fig file'

/** The worker never started (no workers for modules, its script did not load): the page decodes instead. */
class WorkerUnavailableError extends Error {}

function abortError(): DOMException {
  return new DOMException('Aborted', 'AbortError')
}

function requestId(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(16))
  return Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('')
}

function openInWorker(bytes: Uint8Array, options: OpenFigOptions): Promise<SceneGraph> {
  return new Promise((resolve, reject) => {
    options.signal?.throwIfAborted()
    let worker: Worker
    try {
      worker = new Worker(new URL('./decode-worker.ts', import.meta.url), { type: 'module' })
    } catch (error) {
      reject(new WorkerUnavailableError(WORKER_FAILED, { cause: error }))
      return
    }
    const channel = new MessageChannel()
    const port = channel.port1
    const waiting = new Map<string, (bytes: Uint8Array | null) => void>()
    let failed = false
    let settled = false
    let started = false
    const link: WorkerLink = {
      worker,
      port,
      requestBytes() {
        if (failed) return Promise.resolve(null)
        const id = requestId()
        return new Promise((answer) => {
          waiting.set(id, answer)
          port.postMessage({ type: 'original-archive', requestId: id })
        })
      },
      fail() {
        failed = true
        for (const answer of waiting.values()) answer(null)
        waiting.clear()
      },
    }
    const stop = (error: unknown) => {
      if (settled) return
      settled = true
      options.signal?.removeEventListener('abort', onAbort)
      link.fail()
      port.close()
      worker.terminate()
      reject(error)
    }
    const onAbort = () => {
      port.postMessage({ type: 'dispose' })
      stop(abortError())
    }
    options.signal?.addEventListener('abort', onAbort, { once: true })
    worker.addEventListener('error', (event) => {
      const message = event.message || WORKER_FAILED
      stop(started ? new Error(message) : new WorkerUnavailableError(message))
    })
    const receiver = new GraphReceiver()
    port.onmessage = (event: MessageEvent<WorkerToPage>) => {
      const message = event.data
      if (message.type === 'started') {
        started = true
      } else if (message.type === 'graph-part' && !settled) {
        try {
          receiver.receive(message)
        } catch (error) {
          stop(error)
        }
      } else if (message.type === 'original-archive-result') {
        waiting.get(message.requestId)?.(message.bytes)
        waiting.delete(message.requestId)
      } else if (message.type === 'page-manifest') {
        options.onPages?.(message.pages)
      } else if (message.type === 'graph' && !settled) {
        if (!message.graph) {
          stop(new Error(message.error || WORKER_FAILED))
          return
        }
        receiver.finishInSlices(message.graph).then((graph) => {
          // Aborted or failed while the page built what the open left to it.
          if (settled) return
          settled = true
          options.signal?.removeEventListener('abort', onAbort)
          if (options.populate === 'first-page') registerFigSession(graph, link)
          else {
            port.close()
            worker.terminate()
          }
          resolve(graph)
        }, stop)
      }
    }
    port.start()
    const original = bytes.slice()
    const archive = bytes.slice()
    const open: OpenMessage = {
      type: 'open',
      originalBuffer: original.buffer,
      archiveBuffer: archive.buffer,
      // The worker builds no page of its own: the page builds the first one from the file's records.
      options: { populate: options.populate === 'first-page' ? 'planned' : options.populate },
      port: channel.port2,
    }
    worker.postMessage(open, [original.buffer, archive.buffer, channel.port2])
  })
}

async function bytesOf(input: Uint8Array | Blob, signal?: AbortSignal): Promise<Uint8Array> {
  if (input instanceof Uint8Array) return input
  signal?.throwIfAborted()
  const bytes = new Uint8Array(await input.arrayBuffer())
  signal?.throwIfAborted()
  return bytes
}

/**
 * Opens a .fig file (bytes or a file object) into a scene graph. Decoding runs in a worker where
 * the page has workers, and on the page thread when it has none or the worker cannot start. A file
 * the worker failed to read is not read again here: it would fail the same way, and a file that
 * exhausted the worker would freeze the window.
 */
export async function openFigArchive(input: Uint8Array | Blob, options: OpenFigOptions = {}): Promise<SceneGraph> {
  const bytes = await bytesOf(input, options.signal)
  options.signal?.throwIfAborted()
  if (typeof Worker === 'undefined' || typeof window === 'undefined') {
    const opened = bytes.slice()
    const graph = decodeFigDocument(bytes, { populate: options.populate }, options.onPages)
    registerOpenedBytes(graph, async () => opened.slice())
    return graph
  }
  const kept = bytes.slice()
  try {
    return await openInWorker(bytes, options)
  } catch (error) {
    if (options.signal?.aborted || !(error instanceof WorkerUnavailableError)) throw error
    console.warn('The .fig worker could not start; decoding on the page thread:', error)
    const graph = decodeFigDocument(kept, { populate: options.populate }, options.onPages)
    registerOpenedBytes(graph, async () => kept.slice())
    return graph
  }
}
