import type { NavigationPhase, NavigationState } from './editor-state'

const ACTIVE_PHASES: ReadonlySet<NavigationPhase> = new Set(['pan', 'zoom', 'momentum'])

/** A new record: a gesture begins when an active phase follows an inactive one; `at` 0 keeps the last input time. */
export function nextNavigationState(previous: NavigationState, phase: NavigationPhase, at: number): NavigationState {
  const begins = ACTIVE_PHASES.has(phase) && !ACTIVE_PHASES.has(previous.phase)
  return {
    phase,
    generation: previous.generation + (begins ? 1 : 0),
    lastInputAt: at !== 0 && Number.isFinite(at) ? at : previous.lastInputAt,
  }
}
