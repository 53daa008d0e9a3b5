import { expect, it } from 'vitest'
import { settingsMessages } from '../../workspace/messages/namespaces/settings'
import type { DiagnosticEvent } from '../../platform/diagnostics/diagnostics-events'
import { eventLabel, newestEvents, sizeInKilobytes } from './diagnostics-view'

const texts = settingsMessages.get()

it.each([
  ['mcp.connection.failed', 'MCP connection failed'],
  ['model.step.completed', 'AI model step completed'],
  ['editor.preparation.finished', 'Technical event'],
  ['something.new', 'Technical event'],
])('%s is listed as %s', (name, label) => expect(eventLabel(name, texts)).toBe(label))

it.each([
  [0, 0],
  [1, 1],
  [1024, 1],
  [1536, 2],
])('%i characters of event JSON show as %i KB', (length, kb) => expect(sizeInKilobytes(length)).toBe(kb))

it('lists the 20 newest events, newest first', () => {
  const events = Array.from({ length: 25 }, (_, n) => ({ id: String(n), timestamp: n }) as DiagnosticEvent)
  const listed = newestEvents(events)
  expect(listed).toHaveLength(20)
  expect([listed[0]!.timestamp, listed[19]!.timestamp]).toEqual([24, 5])
})
