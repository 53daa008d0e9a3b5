// The .fig decode worker: decodes one file off the page thread, then keeps its bytes so that an
// unchanged document can be saved back exactly as it was opened.
import { decodeFigDocumentWithRecords } from './decode-fig-document'
import { graphMessages, type OpenMessage, type PageToWorker, type WorkerToPage } from './decode-worker-messages'

const scope = self as unknown as DedicatedWorkerGlobalScope
let port: MessagePort | null = null
let kept: Uint8Array | null = null

function post(message: WorkerToPage, transfer: Transferable[] = []) {
  port?.postMessage(message, transfer)
}

function handle(message: PageToWorker) {
  switch (message.type) {
    case 'original-archive': {
      if (!kept) {
        post({ type: 'population-error', error: 'FIG session has no original archive' })
        return
      }
      const bytes = kept.slice()
      post({ type: 'original-archive-result', requestId: message.requestId, bytes }, [bytes.buffer])
      return
    }
    case 'dispose':
      kept = null
      post({ type: 'disposed' })
      port?.close()
      scope.close()
      return
    case 'cancel':
      return
  }
}

scope.onmessage = (event: MessageEvent<OpenMessage>) => {
  const open = event.data
  if (port || open?.type !== 'open') return
  port = open.port
  port.onmessage = (portEvent: MessageEvent<PageToWorker>) => {
    try {
      handle(portEvent.data)
    } catch (error) {
      post({ type: 'population-error', error: error instanceof Error ? error.message : String(error) })
    }
  }
  kept = new Uint8Array(open.archiveBuffer)
  post({ type: 'started' })
  try {
    const { graph, records } = decodeFigDocumentWithRecords(new Uint8Array(open.originalBuffer), open.options, (pages) =>
      post({ type: 'page-manifest', pages }),
    )
    for (const { message, transfer } of graphMessages(graph, { release: true, records })) post(message, transfer)
  } catch (error) {
    post({ type: 'graph', error: error instanceof Error ? error.message : String(error) })
  }
}
