// Keeps the root element's theme attributes in line with the stored theme setting and, for
// "auto", the system's colour-scheme preference. The tokens of the style sheet follow the attribute;
// the canvas rulers read four of them, so they are handed to the active editor after each change.
import { usePreferredDark, useStorage } from '@vueuse/core'
import { computed, nextTick, watch, watchEffect } from 'vue'
import { currentEditorStore } from '../../model/editor/tabs/current-store'
import { parseColor } from '../../model/graph/nodes/color'
import { localStorageOrNull, THEME_STORAGE_KEY } from '../../platform/storage/local-storage'

export type ThemeSetting = 'light' | 'dark' | 'auto'
export type ResolvedTheme = 'light' | 'dark'

export function parseThemeSetting(stored: unknown): ThemeSetting {
  return stored === 'light' || stored === 'auto' ? stored : 'dark'
}

export function resolveTheme(setting: ThemeSetting, systemPrefersDark: boolean): ResolvedTheme {
  if (setting === 'auto') return systemPrefersDark ? 'dark' : 'light'
  return setting
}

const RULER_TOKENS = { background: '--color-ruler-bg', tick: '--color-ruler-tick', text: '--color-ruler-text', label: '--color-ruler-label' }

/** The ruler colours of the tokens now in effect on the root, into the active editor. */
export function refreshRulerColors(): void {
  const store = currentEditorStore.value
  if (!store) return
  const style = getComputedStyle(document.documentElement)
  store.state.rulerTheme = Object.fromEntries(
    Object.entries(RULER_TOKENS).map(([name, token]) => [name, parseColor(style.getPropertyValue(token).trim())]),
  )
  store.requestRepaint()
}

function storedSetting() {
  return useStorage<string>(THEME_STORAGE_KEY, 'dark', localStorageOrNull() ?? undefined, { writeDefaults: false })
}

/** The theme setting, writable, and what it resolves to now. */
export function useTheme() {
  const stored = storedSetting()
  const prefersDark = usePreferredDark()
  const theme = computed<ThemeSetting>({ get: () => parseThemeSetting(stored.value), set: (value) => void (stored.value = value) })
  const resolvedTheme = computed(() => resolveTheme(theme.value, prefersDark.value))
  const isLight = computed(() => resolvedTheme.value === 'light')
  const setTheme = (value: ThemeSetting) => void (theme.value = value)
  const toggleTheme = () => setTheme(isLight.value ? 'dark' : 'light')
  return { theme, resolvedTheme, isLight, setTheme, toggleTheme }
}

/** Call from a component's setup (the root's): the attributes follow until that scope ends. */
export function applyTheme(): void {
  const { theme, resolvedTheme } = useTheme()
  watchEffect(() => {
    const root = document.documentElement
    root.dataset.theme = resolvedTheme.value
    root.dataset.themeSetting = theme.value
    root.style.colorScheme = resolvedTheme.value
  })
  // After the interface applied the change, so the new theme's custom properties are the ones read.
  watch([resolvedTheme, currentEditorStore], () => void nextTick(refreshRulerColors), { immediate: true })
}
