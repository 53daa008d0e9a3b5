// Packs one .fig archive off the page thread; the page ends the worker after its one answer.
import type { FigFileParts } from './fig-file-parts'
import { packFigArchive } from './pack-fig-archive'

self.onmessage = async (event: MessageEvent<FigFileParts>) => {
  try {
    const bytes = await packFigArchive(event.data)
    self.postMessage({ ok: true, bytes }, { transfer: [bytes.buffer] })
  } catch (error) {
    self.postMessage({ ok: false, message: error instanceof Error ? error.message : String(error) })
  }
}
