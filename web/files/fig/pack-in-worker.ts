import type { FigFileParts } from './fig-file-parts'

type Answer = { ok: true; bytes: Uint8Array } | { ok: false; message: string }

/**
 * Packs the archive in a new export worker; a failing worker rejects rather than leaving the save
 * waiting. The parts' kiwi data goes to the worker and is no longer readable here.
 */
export function packInWorker(parts: FigFileParts): Promise<Uint8Array> {
  const worker = new Worker(new URL('./export-worker.ts', import.meta.url), { type: 'module' })
  return new Promise<Uint8Array>((resolve, reject) => {
    worker.onmessage = (event: MessageEvent<Answer>) => {
      if (event.data.ok) resolve(event.data.bytes)
      else reject(new Error(event.data.message))
    }
    worker.onerror = (event) => {
      event.preventDefault()
      reject(new Error(`Export worker failed: ${event.message || 'unknown error'}`))
    }
    worker.onmessageerror = () => reject(new Error('Export worker answer could not be read'))
    // The kiwi data was encoded for this save alone: handed over, not copied. The other parts stay the document's.
    worker.postMessage(parts, { transfer: [parts.kiwiData.buffer] })
  }).finally(() => worker.terminate())
}
