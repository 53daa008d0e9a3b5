import type { DiagnosticsSink } from '../../../platform/diagnostics/diagnostics-sink'
import type { EditorCoreOptions } from '../editor-core'
import type { SnappingPreferences } from '../editor-state'
import type { DocumentIOFactory } from './document-io'
import type { ExportFormats } from './export-formats'
import type { FileSaver } from './file-saver'

export type NoticeKind = 'default' | 'warning' | 'error'

/** What every editor store is made with; the application passes its own, tests pass fakes. */
export interface EditorStoreServices extends Omit<EditorCoreOptions, 'graph' | 'state' | 'skipInitialGraphSetup' | 'getViewportSize'> {
  formats: ExportFormats
  saver: FileSaver
  /** The saved snapping preferences a new store starts with. */
  snappingPreferences?: () => SnappingPreferences
  /** Where each preparation's end is recorded. */
  diagnostics?: Pick<DiagnosticsSink, 'recordPreparationFinished'>
  /** Shows a short message to the user (a toast). */
  notify?: (kind: NoticeKind, message: string) => void
  /** Saving, autosave, file watching and crash recovery of each store's document. */
  documentIO?: DocumentIOFactory
}
