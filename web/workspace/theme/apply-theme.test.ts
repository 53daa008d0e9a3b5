// @vitest-environment happy-dom
import { afterEach, beforeEach, expect, test, vi } from 'vitest'
import { effectScope } from 'vue'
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
