// @vitest-environment happy-dom
import { beforeEach, expect, test, vi } from 'vitest'
import { MIGRATION_MARKER_KEY } from './local-storage'
import { migrateLegacyStorageKeys } from './storage-key-migration'

beforeEach(() => localStorage.clear())

function contents(): Record<string, string> {
  const entries: Record<string, string> = {}
  for (let index = 0; index < localStorage.length; index += 1) {
    const key = localStorage.key(index)!
    entries[key] = localStorage.getItem(key)!
  }
  return entries
}

test.each([
  {
    name: 'legacy keys move to the new prefix, other keys stay',
    before: {
      'vask-orel:theme': 'light',
      'vask-orel:preferences:v1': '{"version":1}',
      'vask-orel:model-settings': '{"design":"x"}',
      'vo-online-fonts-enabled': 'true',
      'other:vask-orel:x': 'kept',
    },
    after: {
      'brivel-design:theme': 'light',
      'brivel-design:preferences:v1': '{"version":1}',
      'brivel-design:model-settings': '{"design":"x"}',
      'vo-online-fonts-enabled': 'true',
      'other:vask-orel:x': 'kept',
      [MIGRATION_MARKER_KEY]: '1',
    },
  },
  {
    name: 'an existing new key keeps its value and the legacy key is dropped',
    before: { 'vask-orel:theme': 'light', 'brivel-design:theme': 'dark' },
    after: { 'brivel-design:theme': 'dark', [MIGRATION_MARKER_KEY]: '1' },
  },
  {
    name: 'with the marker set nothing is migrated',
    before: { 'vask-orel:theme': 'light', [MIGRATION_MARKER_KEY]: '1' },
    after: { 'vask-orel:theme': 'light', [MIGRATION_MARKER_KEY]: '1' },
  },
  {
    name: 'a marker other than "1" does not stop the migration',
    before: { 'vask-orel:theme': 'light', [MIGRATION_MARKER_KEY]: 'true' },
    after: { 'brivel-design:theme': 'light', [MIGRATION_MARKER_KEY]: '1' },
  },
])('$name', ({ before, after }) => {
  for (const [key, value] of Object.entries(before)) localStorage.setItem(key, value)
  migrateLegacyStorageKeys(localStorage)
  expect(contents()).toEqual(after)
})

test('storage that is missing or throws never stops the boot', () => {
  expect(() => migrateLegacyStorageKeys(null)).not.toThrow()
  const warn = vi.spyOn(console, 'warn').mockImplementation(() => {})
  const broken = {
    getItem: () => {
      throw new DOMException('denied', 'SecurityError')
    },
  } as unknown as Storage
  expect(() => migrateLegacyStorageKeys(broken)).not.toThrow()
  expect(warn).toHaveBeenCalled()
  warn.mockRestore()
})
