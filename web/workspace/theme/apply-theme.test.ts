// @vitest-environment happy-dom
import { afterEach, beforeEach, expect, test, vi } from 'vitest'
import { effectScope, nextTick } from 'vue'
import { currentEditorStore } from '../../model/editor/tabs/current-store'
import { testStore } from '../../model/editor/store/store-test-support'
import { THEME_STORAGE_KEY } from '../../platform/storage/local-storage'
import { applyTheme } from './apply-theme'

let scope = effectScope()

function systemPrefers(dark: boolean) {
  vi.spyOn(window, 'matchMedia').mockImplementation(
    (query: string) =>
      ({
        matches: dark && query.includes('dark'),
        media: query,
        addEventListener() {},
        removeEventListener() {},
      }) as unknown as MediaQueryList,
  )
}

beforeEach(() => {
  localStorage.clear()
  scope = effectScope()
})
afterEach(() => {
  scope.stop()
  vi.restoreAllMocks()
})

test.each([
  { stored: null, systemDark: false, theme: 'dark', setting: 'dark' },
  { stored: 'light', systemDark: true, theme: 'light', setting: 'light' },
  { stored: 'auto', systemDark: true, theme: 'dark', setting: 'auto' },
  { stored: 'auto', systemDark: false, theme: 'light', setting: 'auto' },
  { stored: 'sepia', systemDark: false, theme: 'dark', setting: 'dark' },
])('stored $stored with a dark system $systemDark gives $theme', ({ stored, systemDark, theme, setting }) => {
  if (stored !== null) localStorage.setItem(THEME_STORAGE_KEY, stored)
  systemPrefers(systemDark)
  scope.run(applyTheme)
  const root = document.documentElement
  expect(root.dataset.theme).toBe(theme)
  expect(root.dataset.themeSetting).toBe(setting)
  expect(root.style.colorScheme).toBe(theme)
})

test('the ruler colours of the tokens in effect go to the active editor, and again for a newly active one', async () => {
  systemPrefers(true)
  const root = document.documentElement
  root.style.setProperty('--color-ruler-bg', '#ff0000')
  root.style.setProperty('--color-ruler-tick', 'rgb(0, 128, 255)')
  root.style.setProperty('--color-ruler-text', 'not a colour')
  root.style.setProperty('--color-ruler-label', '#fff')
  const first = testStore().store
  currentEditorStore.value = first
  scope.run(applyTheme)
  await nextTick()
  await nextTick()
  expect(first.state.rulerTheme).toEqual({
    background: { r: 1, g: 0, b: 0, a: 1 },
    tick: { r: 0, g: 128 / 255, b: 1, a: 1 },
    text: { r: 0, g: 0, b: 0, a: 1 },
    label: { r: 1, g: 1, b: 1, a: 1 },
  })
  const second = testStore().store
  currentEditorStore.value = second
  await nextTick()
  await nextTick()
  expect(second.state.rulerTheme?.background).toEqual({ r: 1, g: 0, b: 0, a: 1 })
  currentEditorStore.value = null
})
