import type { SceneGraph } from '../../graph/tree/scene-graph'

// Long work split into steps, run in slices that leave the page free in between: a task that runs
// past about 50 ms is one the user feels.

/**
 * How long a slice runs before the page gets a turn, in milliseconds: short enough that a collection
 * pause of some 30 ms landing in it still leaves the task under 50.
 */
export const SLICE_MS = 12

/** Yielded by a step that comes before a long one, so that the long one starts a slice of its own. */
export const FRESH_SLICE = Symbol('fresh slice')

/** What a step yields: nothing, or a request that the next step start a new slice. */
export type Step = void | typeof FRESH_SLICE

export interface SliceOptions {
  sliceMs?: number
  /** Gives the page its turn; by default a new task. Benchmarks pass one that measures the slices. */
  yieldToPage?: () => Promise<void>
}

/** A new task, without the delay nested timers get. */
export function nextTask(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new MessageChannel()
    channel.port1.onmessage = () => {
      channel.port1.close()
      resolve()
    }
    channel.port2.postMessage(null)
  })
}

/** The steps, each run within a scope of the graph's (`scope` runs what it is given and returns its result). */
export function* stepsWithin(steps: Iterator<Step>, scope: <T>(run: () => T) => T): Generator<Step, void, void> {
  const next = () => steps.next()
  for (;;) {
    const step = scope(next)
    if (step.done) return
    yield step.value
  }
}

/** Steps that build or lay out nodes nobody has seen yet: none of them announces a node event. */
export function unseenSteps(graph: SceneGraph, steps: Iterator<Step>): Generator<Step, void, void> {
  return stepsWithin(steps, (run) => graph.buildUnseen(run))
}

/** Runs the steps to their end at once; what they end with. */
export function runSteps<T>(steps: Iterator<unknown, T>): T {
  for (;;) {
    const step = steps.next()
    if (step.done) return step.value
  }
}

/** Runs the steps in slices that leave the page its turn in between; what they end with. */
export async function runStepsInSlices<T>(steps: Iterator<unknown, T>, options: SliceOptions = {}): Promise<T> {
  const sliceMs = options.sliceMs ?? SLICE_MS
  const yieldToPage = options.yieldToPage ?? nextTask
  for (;;) {
    const start = performance.now()
    for (;;) {
      const step = steps.next()
      if (step.done) return step.value
      if (step.value === FRESH_SLICE || performance.now() - start >= sliceMs) break
    }
    await yieldToPage()
  }
}
