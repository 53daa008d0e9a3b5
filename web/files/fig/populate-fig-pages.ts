import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { getLazyFigImport, type LazyFigImport } from './lazy-fig-import'
import { lazyFieldContext, planSteps } from './import/page-plans'
import { materializeSteps } from './materialize/materialize-fig-import'
import { runSteps, runStepsInSlices, type SliceOptions } from '../../model/editor/pages/run-in-slices'

function pendingPages(record: LazyFigImport, pageIds: string[]): string[] {
  return [...new Set(pageIds)].filter((id) => id && !record.populatedRootIds.has(id))
}

/** The nodes of the pages, then their instances' content; `pending` undefined means every page. */
function* pageSteps(graph: SceneGraph, record: LazyFigImport, pending: string[] | undefined): Generator<void, void, void> {
  const pageIds = pending ?? graph.getPages(true).map((page) => page.id)
  const context = lazyFieldContext(record)
  yield* planSteps(graph, record, pageIds, context)
  yield* materializeSteps(graph, record.changeMap, record.guidToNodeId, record.blobs, pending, context.resolveColor)
  for (const id of pageIds) record.populatedRootIds.add(id)
}

/** Builds the given pages of a lazily imported .fig document at once; true when anything was built. */
export function populateFigPages(graph: SceneGraph, pageIds: string[]): boolean {
  const record = getLazyFigImport(graph)
  if (!record) return false
  const pending = pendingPages(record, pageIds)
  if (pending.length === 0) return false
  runSteps(pageSteps(graph, record, pending))
  return true
}

const building = new WeakMap<SceneGraph, Map<string, Promise<boolean>>>()

/**
 * Builds the given pages in short slices between other tasks of the page, so that showing a page
 * never blocks it for long; true when anything was built. A page already being built is waited for,
 * not built twice.
 */
export function buildFigPagesInSlices(graph: SceneGraph, pageIds: string[], options?: SliceOptions): Promise<boolean> {
  const record = getLazyFigImport(graph)
  if (!record) return Promise.resolve(false)
  const inFlight = building.get(graph) ?? new Map<string, Promise<boolean>>()
  building.set(graph, inFlight)
  const waiting = [...new Set(pageIds)].flatMap((id) => inFlight.get(id) ?? [])
  const pending = pendingPages(record, pageIds).filter((id) => !inFlight.has(id))
  if (pending.length === 0) return waiting.length > 0 ? Promise.all(waiting).then((built) => built.some(Boolean)) : Promise.resolve(false)
  const done = runStepsInSlices(pageSteps(graph, record, pending), options)
    .then(() => true)
    .finally(() => {
      for (const id of pending) inFlight.delete(id)
    })
  for (const id of pending) inFlight.set(id, done)
  return Promise.all([done, ...waiting]).then(() => true)
}

/** Builds every page not built yet (before a changed document is written); true when anything was built. */
export function populateAllFigPages(graph: SceneGraph): boolean {
  const record = getLazyFigImport(graph)
  if (!record) return false
  const pages = graph.getPages(true)
  if (pages.every((page) => record.populatedRootIds.has(page.id))) return false
  runSteps(pageSteps(graph, record, undefined))
  return true
}
