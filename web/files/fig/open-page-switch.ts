// Showing a page of a lazily opened document the way the app's page switch does, for benchmarks:
// the longest page tasks of its building and of its layout are measured.
import { runStepsInSlices, unseenSteps, type SliceOptions } from '../../model/editor/pages/run-in-slices'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { layoutSteps } from '../../render/layout/layout-adapter'
import { buildFigPagesInSlices } from './populate-fig-pages'

/** The longest tasks of showing a page, in milliseconds. */
export interface PageShown {
  building: number
  layout: number
}

/** Runs work that goes in slices and measures its longest slice. */
async function longestSlice(run: (options: SliceOptions) => Promise<unknown>): Promise<number> {
  let longest = 0
  let sliceStart = performance.now()
  const yieldToPage = async () => {
    longest = Math.max(longest, performance.now() - sliceStart)
    await new Promise((resolve) => setTimeout(resolve, 0))
    sliceStart = performance.now()
  }
  await run({ yieldToPage })
  return Math.max(longest, performance.now() - sliceStart)
}

/** Lays out a page in slices, as opening does; the longest slice in milliseconds. */
export function layOutPage(graph: SceneGraph, pageId: string): Promise<number> {
  return longestSlice((options) => runStepsInSlices(layoutSteps(graph, pageId), options))
}

/** Shows a page not built yet, as the app's page switch does: built, then laid out, each in slices. */
export async function showPage(graph: SceneGraph, pageId: string): Promise<PageShown> {
  const building = await longestSlice((options) => buildFigPagesInSlices(graph, [pageId], options))
  const layout = await longestSlice((options) => runStepsInSlices(unseenSteps(graph, layoutSteps(graph, pageId)), options))
  return { building, layout }
}
