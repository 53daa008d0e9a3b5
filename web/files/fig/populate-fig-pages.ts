import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { getLazyFigImport, type LazyFigImport } from './lazy-fig-import'
import { componentLinkSteps, variantValueSteps } from './import/component-links'
import { lazyFieldContext, planSteps } from './import/page-plans'
import { materializeSteps } from './materialize/materialize-fig-import'
import { runSteps, runStepsInSlices, stepsWithin, unseenSteps, type SliceOptions, type Step } from '../../model/editor/pages/run-in-slices'

/** The nodes of the pages, then their instances' content; `pending` undefined means every page. */
function* buildSteps(graph: SceneGraph, record: LazyFigImport, pending: string[] | undefined): Generator<Step, void, void> {
  const pageIds = pending ?? graph.getPages(true).map((page) => page.id)
  const context = lazyFieldContext(record)
  yield* planSteps(graph, record, pageIds, context)
  yield* materializeSteps(graph, record.changeMap, record.guidToNodeId, record.blobs, pending, context.resolveColor)
  for (const id of pageIds) record.populatedRootIds.add(id)
}

/**
 * Builds the pages the open left to the page (the first page, component pages, internal pages) as
 * the open builds them at once: every node first, then links to components, which may lie on any
 * of those pages, then variant values and the instances' content.
 */
function* openedPageSteps(graph: SceneGraph, record: LazyFigImport): Generator<Step, void, void> {
  const pageIds = record.openPageIds
  record.openPageIds = []
  // Reads every record kept for instances and variables: a step of its own.
  const context = lazyFieldContext(record)
  yield
  yield* planSteps(graph, record, pageIds, context, false)
  yield* componentLinkSteps(graph, record.guidToNodeId)
  yield* variantValueSteps(graph)
  yield* materializeSteps(graph, record.changeMap, record.guidToNodeId, record.blobs, pageIds, context.resolveColor)
  for (const id of pageIds) record.populatedRootIds.add(id)
}

/** A build running in slices: its steps, which a build at once may finish, and when it is done. */
interface SlicedBuild {
  steps: Iterator<Step>
  done: Promise<void>
}

const inFlight = new WeakMap<SceneGraph, Map<string, SlicedBuild>>()

function buildsOf(graph: SceneGraph): Map<string, SlicedBuild> {
  let builds = inFlight.get(graph)
  if (!builds) inFlight.set(graph, (builds = new Map()))
  return builds
}

/**
 * Finishes at once the builds in slices of these pages (every page when undefined), whose slices
 * then find nothing left; true when one was running.
 */
function finishSlicedBuilds(graph: SceneGraph, pageIds: readonly string[] | undefined): boolean {
  const builds = [...(inFlight.get(graph) ?? [])].filter(([id]) => !pageIds || pageIds.includes(id))
  for (const [, build] of builds) runSteps(build.steps)
  return builds.length > 0
}

function pendingPages(record: LazyFigImport, pageIds: string[]): string[] {
  return [...new Set(pageIds)].filter((id) => id && !record.populatedRootIds.has(id))
}

/** Steps of the open's own building: what they set is the file's, not an edit of its fields. */
function fileDataSteps(graph: SceneGraph, steps: Iterator<Step>): Iterator<Step> {
  return stepsWithin(steps, (run) => graph.preserveSourceMetadataDuring(run))
}

/**
 * The steps that build the pages the open left to the page, unseen, or null when it left none; a
 * graph is shown once they have run.
 */
export function openedPagesSteps(graph: SceneGraph): Generator<Step, void, void> | null {
  const record = getLazyFigImport(graph)
  if (!record || record.openPageIds.length === 0) return null
  return unseenSteps(graph, fileDataSteps(graph, openedPageSteps(graph, record)))
}

/** The building steps, each unseen: what the open left for later is no edit when it is built. */
function pageSteps(graph: SceneGraph, record: LazyFigImport, pending: string[] | undefined): Iterator<Step> {
  return unseenSteps(graph, buildSteps(graph, record, pending))
}

/** Builds the given pages of a lazily imported .fig document at once; true when anything was built. */
export function populateFigPages(graph: SceneGraph, pageIds: string[]): boolean {
  const record = getLazyFigImport(graph)
  if (!record) return false
  const finished = finishSlicedBuilds(graph, pageIds)
  const pending = pendingPages(record, pageIds)
  if (pending.length === 0) return finished
  runSteps(pageSteps(graph, record, pending))
  return true
}

/**
 * Builds the given pages in short slices between other tasks of the page, so that showing a page
 * never blocks it for long; true when anything was built. A page already being built is waited for,
 * not built twice.
 */
export function buildFigPagesInSlices(graph: SceneGraph, pageIds: string[], options?: SliceOptions): Promise<boolean> {
  const record = getLazyFigImport(graph)
  if (!record) return Promise.resolve(false)
  const builds = buildsOf(graph)
  const waiting = [...new Set(pageIds)].flatMap((id) => builds.get(id)?.done ?? [])
  const pending = pendingPages(record, pageIds).filter((id) => !builds.has(id))
  if (pending.length === 0) return waiting.length > 0 ? Promise.all(waiting).then(() => true) : Promise.resolve(false)
  const steps = pageSteps(graph, record, pending)
  const done = runStepsInSlices(steps, options).finally(() => {
    for (const id of pending) builds.delete(id)
  })
  for (const id of pending) builds.set(id, { steps, done })
  return Promise.all([done, ...waiting]).then(() => true)
}

/** Builds every page not built yet (before a changed document is written); true when anything was built. */
export function populateAllFigPages(graph: SceneGraph): boolean {
  const record = getLazyFigImport(graph)
  if (!record) return false
  const finished = finishSlicedBuilds(graph, undefined)
  const pages = graph.getPages(true)
  if (pages.every((page) => record.populatedRootIds.has(page.id))) return finished
  runSteps(pageSteps(graph, record, undefined))
  return true
}
