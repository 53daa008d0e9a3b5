import type {
  PreparationCancellationReason,
  PreparationFailureCode,
  PreparationKind,
  PreparationPhase,
} from '../../platform/diagnostics/diagnostics-sink'
import { createIsolatedEmitter, reportHandlerErrorToConsole, type HandlerErrorReporter, type IsolatedEmitter } from './event-emitter'

export type ProgressUnit = 'fonts' | 'pages' | 'bytes'

export interface PreparationProgress {
  completed: number
  total: number
  unit: ProgressUnit
}

/** The running preparation of a store; replaced as a whole on every change. */
export interface PreparationState {
  id: number
  kind: PreparationKind
  phase: PreparationPhase
  subject: string | null
  detail: string | null
  progress: PreparationProgress | null
  startedAt: number
}

export type PreparationFinished =
  | { id: number; kind: PreparationKind; status: 'completed' }
  | { id: number; kind: PreparationKind; status: 'cancelled'; reason: PreparationCancellationReason }

export interface PreparationFailure {
  code: PreparationFailureCode
  message: string
  retryable: boolean
}

export type PreparationFailed = { id: number; kind: PreparationKind } & PreparationFailure

/** The life of each preparation; every argument is a record, never live state. */
export type PreparationEvents = {
  'preparation:started': (state: PreparationState) => void
  'preparation:updated': (state: PreparationState, previous: PreparationState) => void
  'preparation:finished': (result: PreparationFinished) => void
  'preparation:failed': (failure: PreparationFailed) => void
}

export const PREPARATION_EVENT_NAMES = [
  'preparation:started',
  'preparation:updated',
  'preparation:finished',
  'preparation:failed',
] as const satisfies readonly (keyof PreparationEvents)[]

/** The emitter of a store's preparation events: exactly these four names, handlers isolated. */
export function createPreparationEmitter(reportError: HandlerErrorReporter = reportHandlerErrorToConsole('Preparation')): IsolatedEmitter<PreparationEvents> {
  return createIsolatedEmitter<PreparationEvents>(reportError, PREPARATION_EVENT_NAMES)
}
