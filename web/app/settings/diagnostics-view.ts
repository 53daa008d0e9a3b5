// What the diagnostics panel shows of the log: labels by event name, the newest rows, the size line.
import type { DiagnosticEvent } from '../../platform/diagnostics/diagnostics-events'
import type { settingsMessages } from '../../workspace/messages/namespaces/settings'

type SettingsTexts = ReturnType<typeof settingsMessages.get>

const LABEL_KEYS: Readonly<Record<string, keyof SettingsTexts>> = {
  'model.step.completed': 'eventModelStep',
  'chat.completed': 'eventChatCompleted',
  'chat.failed': 'eventChatFailed',
  'storage.operation.failed': 'eventStorageFailed',
  'document.operation.failed': 'eventDocumentFailed',
  'acp.transport.failed': 'eventAcpFailed',
  'mcp.connection.failed': 'eventMcpFailed',
}

export const LISTED_EVENTS = 20

export function eventLabel(name: string, texts: SettingsTexts): string {
  return texts[LABEL_KEYS[name] ?? 'eventTechnical'] as string
}

/** The JSON text's length in KB, rounded up. */
export function sizeInKilobytes(length: number): number {
  return Math.ceil(length / 1024)
}

export function newestEvents(events: readonly DiagnosticEvent[]): DiagnosticEvent[] {
  return [...events].sort((a, b) => b.timestamp - a.timestamp).slice(0, LISTED_EVENTS)
}
