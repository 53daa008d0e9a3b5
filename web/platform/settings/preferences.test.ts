// @vitest-environment happy-dom
import { beforeEach, expect, test, vi } from 'vitest'
import { watch } from 'vue'
import { PREFERENCES_KEY } from '../storage/local-storage'
import { normalizePreferences } from './preferences'

const defaults = {
  version: 1,
  recovery: { enabled: true },
  editing: { snapping: { geometry: true, objects: true, pixelGrid: true } },
  rendering: { canvasMode: 'retained' },
}

beforeEach(() => {
  localStorage.clear()
  vi.resetModules()
})

test.each([
  { name: 'nothing stored', stored: undefined, expected: defaults },
  { name: 'not a plain object', stored: [1, 2], expected: defaults },
  { name: 'a text', stored: 'tiled', expected: defaults },
  {
    name: 'a string flag and a capitalised mode',
    stored: { recovery: { enabled: 'false' }, rendering: { canvasMode: 'TILED' } },
    expected: defaults,
  },
  {
    name: 'valid values kept, unknown fields and a wrong version dropped',
    stored: {
      version: 7,
      extra: true,
      recovery: { enabled: false, extra: 1 },
      editing: { snapping: { geometry: false, objects: null, pixelGrid: false } },
      rendering: { canvasMode: 'tiled' },
    },
    expected: {
      version: 1,
      recovery: { enabled: false },
      editing: { snapping: { geometry: false, objects: true, pixelGrid: false } },
      rendering: { canvasMode: 'tiled' },
    },
  },
])('normalises $name', ({ stored, expected }) => {
  expect(normalizePreferences(stored)).toEqual(expected)
})

test('an absent record is written with the defaults when the module loads', async () => {
  const { preferences } = await import('./preferences')
  expect(preferences.value).toEqual(defaults)
  expect(JSON.parse(localStorage.getItem(PREFERENCES_KEY)!)).toEqual(defaults)
})

test('a damaged record reads as defaults and is repaired by the next change', async () => {
  localStorage.setItem(PREFERENCES_KEY, '{"recovery": {"enabled": fal')
  const { preferences, setSnappingPreferences } = await import('./preferences')
  expect(preferences.value).toEqual(defaults)
  expect(localStorage.getItem(PREFERENCES_KEY)).toBe('{"recovery": {"enabled": fal')
  setSnappingPreferences({ objects: false })
  expect(JSON.parse(localStorage.getItem(PREFERENCES_KEY)!).editing.snapping).toEqual({
    geometry: true,
    objects: false,
    pixelGrid: true,
  })
})

test('each setter makes one change and writes the whole record back', async () => {
  const prefs = await import('./preferences')
  const seen: unknown[] = []
  watch(prefs.preferences, (value) => seen.push(value), { flush: 'sync' })
  prefs.setRecoveryEnabled(false)
  prefs.setCanvasMode('tiled')
  prefs.setSnappingPreferences({ pixelGrid: false, geometry: false })
  expect(seen).toHaveLength(3)
  const expected = {
    version: 1,
    recovery: { enabled: false },
    editing: { snapping: { geometry: false, objects: true, pixelGrid: false } },
    rendering: { canvasMode: 'tiled' },
  }
  expect(prefs.preferences.value).toEqual(expected)
  expect(JSON.parse(localStorage.getItem(PREFERENCES_KEY)!)).toEqual(expected)
})
