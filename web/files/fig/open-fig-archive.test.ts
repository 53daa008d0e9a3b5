import { afterEach, describe, expect, test, vi } from 'vitest'
import type { OpenMessage } from './decode-worker-messages'
import { encodeNodeChangesContainer } from './encode-node-changes'
import { openFigArchive } from './open-fig-archive'
import { populateAllFigPages, populateFigPages } from './populate-fig-pages'
import { guid, node } from './test-support'

async function document() {
  return encodeNodeChangesContainer([
    node(0, 'DOCUMENT', null, ''),
    node(1, 'CANVAS', 0, '!', { name: 'First' }),
    node(2, 'CANVAS', 0, '"', { name: 'Second' }),
    node(3, 'CANVAS', 0, '#', { name: 'Components' }),
    node(10, 'SYMBOL', 3, 'a', { name: 'C' }),
    node(11, 'RECTANGLE', 10, 'a', { name: 'Inside' }),
    node(20, 'INSTANCE', 1, 'a', { symbolData: { symbolID: guid(10) } }),
    node(21, 'INSTANCE', 2, 'a', { symbolData: { symbolID: guid(10) } }),
  ])
}

const instanceOn = (graph: Awaited<ReturnType<typeof openFigArchive>>, page: string) =>
  graph.getChildren(graph.getPages().find((p) => p.name === page)!.id)[0]!

describe('openFigArchive on the page thread', () => {
  test('builds the first page and the component pages; other pages when first shown, once', async () => {
    const pages: unknown[] = []
    const graph = await openFigArchive(new Blob([(await document()).buffer as ArrayBuffer]), { populate: 'first-page', onPages: (list) => pages.push(...list) })
    expect(pages).toHaveLength(3)
    expect(graph.figKiwiVersion).toBe(101)
    expect(instanceOn(graph, 'First').childIds).toHaveLength(1)
    const second = graph.getPages().find((p) => p.name === 'Second')!.id
    expect(graph.getChildren(second)).toEqual([])
    expect(populateFigPages(graph, [second])).toBe(true)
    expect(populateFigPages(graph, [second])).toBe(false)
    expect(instanceOn(graph, 'Second').childIds).toHaveLength(1)
    expect(populateAllFigPages(graph)).toBe(false)
  })

  test('an aborted open rejects before decoding', async () => {
    const controller = new AbortController()
    controller.abort()
    await expect(openFigArchive(await document(), { signal: controller.signal })).rejects.toThrow()
  })

  test('a damaged file rejects with the reader’s message', async () => {
    const bytes = await document()
    await expect(openFigArchive(bytes.subarray(0, bytes.length - 3))).rejects.toThrow(/^Corrupted \.fig file/)
  })
})

describe('openFigArchive with a worker', () => {
  afterEach(() => {
    vi.unstubAllGlobals()
  })

  /** A stand-in worker: `run` plays the worker's side once the page has sent the file. */
  function fakeWorker(run: (worker: EventTarget, open: OpenMessage) => void) {
    vi.stubGlobal('window', globalThis)
    vi.stubGlobal(
      'Worker',
      class extends EventTarget {
        postMessage(open: OpenMessage) {
          run(this, open)
        }
        terminate() {}
      },
    )
  }

  const failure = (message: string) => Object.assign(new Event('error'), { message })

  test('a file the worker could not read is not read again on the page thread', async () => {
    fakeWorker((_, open) => {
      open.port.postMessage({ type: 'started' })
      open.port.postMessage({ type: 'graph', error: 'The .fig file is too large: it holds more than 2 node records' })
    })
    await expect(openFigArchive(await document())).rejects.toThrow('The .fig file is too large')
  })

  test('a worker that fails once running is not replaced by the page thread', async () => {
    let worker: EventTarget | null = null
    fakeWorker((running, open) => {
      worker = running
      open.port.postMessage({ type: 'started' })
      open.port.postMessage({ type: 'page-manifest', pages: [] })
    })
    // The page list arrives after `started`, so the worker is known to run when it fails.
    const onPages = () => worker!.dispatchEvent(failure('Out of memory'))
    await expect(openFigArchive(await document(), { onPages })).rejects.toThrow('Out of memory')
  })

  test('a worker that cannot start: the page thread decodes the file', async () => {
    fakeWorker((worker) => queueMicrotask(() => worker.dispatchEvent(failure('Failed to load the worker script'))))
    const graph = await openFigArchive(await document())
    expect(graph.getPages().map((page) => page.name)).toEqual(['First', 'Second', 'Components'])
  })
})
