import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { dispatchFigSessionEvent } from './fig-session-events'
import { forgetLazyFigImport } from './lazy-fig-import'
import { registerOpenedBytes, unregisterOpenedBytes } from './opened-bytes'

/** Graphs this large keep only the part of the session that answers for the opened bytes. */
export const FULL_SESSION_NODE_LIMIT = 200_000

export interface FigSession {
  /** Ends the session: the worker is told to dispose, the port closed and the worker terminated. */
  terminate(): void
}

const sessions = new WeakMap<SceneGraph, FigSession>()

/** The page's end of a decode worker that keeps a document's opened bytes. */
export interface WorkerLink {
  worker: Worker
  port: MessagePort
  /** Asks the worker for a copy of the opened bytes; null when the session can no longer answer. */
  requestBytes(): Promise<Uint8Array | null>
  /** Answers every waiting and later request with null. */
  fail(): void
}

export function registerFigSession(graph: SceneGraph, link: WorkerLink): FigSession {
  let ended = false
  let stopWatching = () => {}
  const end = () => {
    ended = true
    stopWatching()
    link.fail()
    link.worker.terminate()
    if (sessions.get(graph) === session) sessions.delete(graph)
  }
  const session: FigSession = {
    terminate() {
      if (ended) return
      dispatchFigSessionEvent({ event: 'terminated' })
      link.port.postMessage({ type: 'dispose' })
      link.port.close()
      end()
    },
  }
  sessions.set(graph, session)
  registerOpenedBytes(graph, () => (ended ? Promise.resolve(null) : link.requestBytes()))
  if (graph.nodes.size > FULL_SESSION_NODE_LIMIT) {
    dispatchFigSessionEvent({ event: 'fallback', reason: 'oversized' })
    return session
  }
  dispatchFigSessionEvent({ event: 'registered' })
  let stale = false
  const markStale = () => {
    if (stale || graph.isApplyingLayout) return
    stale = true
    dispatchFigSessionEvent({ event: 'stale', reason: 'graph-mutation' })
  }
  stopWatching = graph.onNodeEvents({
    created: markStale,
    updated: markStale,
    deleted: markStale,
    reparented: markStale,
    reordered: markStale,
  })
  const workerFailed = () => {
    if (ended) return
    dispatchFigSessionEvent({ event: 'fallback', reason: 'worker-error' })
    end()
  }
  link.worker.addEventListener('error', workerFailed)
  link.port.addEventListener('message', (event: MessageEvent<{ type?: string }>) => {
    if (event.data?.type === 'population-error') workerFailed()
  })
  return session
}

/** Ends a graph's decode session and forgets its opened bytes and its pages still to build. */
export function disposeFigSession(graph: SceneGraph): void {
  sessions.get(graph)?.terminate()
  sessions.delete(graph)
  unregisterOpenedBytes(graph)
  forgetLazyFigImport(graph)
}
