// The page's diagnostics sink. The local diagnostics log is its own area; until it lands, the
// editor's and storage's records are dropped here, so callers already report where they should.
import type { DiagnosticsSink } from '../platform/diagnostics/diagnostics-sink'

export const appDiagnostics: DiagnosticsSink = {
  recordPreparationFinished: () => {},
  recordStorageOperationFailed: () => {},
}
