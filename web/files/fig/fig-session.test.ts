import { afterEach, describe, expect, test, vi } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { disposeFigSession, registerFigSession, type WorkerLink } from './fig-session'
import { FIG_SESSION_EVENT } from './fig-session-events'
import { getOriginalFigBytes, registerOpenedBytes } from './opened-bytes'

const events: unknown[] = []
const target = new EventTarget()
target.addEventListener(FIG_SESSION_EVENT, (event) => events.push((event as CustomEvent).detail))
vi.stubGlobal('dispatchEvent', target.dispatchEvent.bind(target))
afterEach(() => {
  events.length = 0
})

function fakeLink() {
  const worker = Object.assign(new EventTarget(), { terminate: vi.fn() }) as unknown as Worker & { terminate: ReturnType<typeof vi.fn> }
  const channel = new MessageChannel()
  const sent: unknown[] = []
  channel.port2.onmessage = (event) => sent.push(event.data)
  const waiting: ((bytes: Uint8Array | null) => void)[] = []
  let failed = false
  const link: WorkerLink = {
    worker,
    port: channel.port1,
    requestBytes: () => (failed ? Promise.resolve(null) : new Promise((answer) => waiting.push(answer))),
    fail() {
      failed = true
      waiting.splice(0).forEach((answer) => answer(null))
    },
  }
  return { link, worker, sent, answer: (bytes: Uint8Array) => waiting.shift()?.(bytes), channel }
}

describe('opened bytes', () => {
  test('answered while the graph is unchanged; layout does not count, an edit does', async () => {
    const graph = new SceneGraph()
    registerOpenedBytes(graph, async () => new Uint8Array([7]))
    const page = graph.getPages()[0]!
    graph.withLayoutMutations(() => graph.updateNode(page.id, { x: 5 }))
    expect(await getOriginalFigBytes(graph)).toEqual(new Uint8Array([7]))
    graph.createNode('RECTANGLE', page.id)
    expect(await getOriginalFigBytes(graph)).toBeNull()
  })

  test('an edit while the bytes are on their way also gives null', async () => {
    const graph = new SceneGraph()
    let release: (bytes: Uint8Array) => void = () => {}
    registerOpenedBytes(graph, () => new Promise((answer) => (release = answer)))
    const pending = getOriginalFigBytes(graph)
    graph.createNode('RECTANGLE', graph.getPages()[0]!.id)
    release(new Uint8Array([1]))
    expect(await pending).toBeNull()
  })
})

describe('decode sessions', () => {
  test('a worker that fails ends the session, and a save waiting for the bytes gets null at once', async () => {
    const graph = new SceneGraph()
    const { link, worker } = fakeLink()
    registerFigSession(graph, link)
    const pending = getOriginalFigBytes(graph)
    worker.dispatchEvent(new Event('error'))
    expect(await pending).toBeNull()
    expect(await getOriginalFigBytes(graph)).toBeNull()
    expect(worker.terminate).toHaveBeenCalled()
    expect(events).toEqual([{ event: 'registered' }, { event: 'fallback', reason: 'worker-error' }])
  })

  test('disposing posts dispose once and terminates the worker', async () => {
    const graph = new SceneGraph()
    const { link, worker, sent, answer } = fakeLink()
    registerFigSession(graph, link)
    const pending = getOriginalFigBytes(graph)
    answer(new Uint8Array([9]))
    expect(await pending).toEqual(new Uint8Array([9]))
    disposeFigSession(graph)
    disposeFigSession(graph)
    await new Promise((resolve) => setTimeout(resolve, 10))
    expect(sent).toEqual([{ type: 'dispose' }])
    expect(worker.terminate).toHaveBeenCalledTimes(1)
    expect(await getOriginalFigBytes(graph)).toBeNull()
  })
})
