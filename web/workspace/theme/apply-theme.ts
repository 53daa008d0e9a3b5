// Keeps the root element's theme attributes in line with the stored theme setting and, for
// "auto", the system's colour-scheme preference. The tokens of the style sheet follow the attribute.
import { usePreferredDark, useStorage } from '@vueuse/core'
import { computed, watchEffect } from 'vue'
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

/** Call from a component's setup (the root's): the attributes follow until that scope ends. */
export function applyTheme(): void {
  const stored = useStorage<string>(THEME_STORAGE_KEY, 'dark', localStorageOrNull() ?? undefined, {
    writeDefaults: false,
  })
  const prefersDark = usePreferredDark()
  const setting = computed(() => parseThemeSetting(stored.value))
  watchEffect(() => {
    const resolved = resolveTheme(setting.value, prefersDark.value)
    const root = document.documentElement
    root.dataset.theme = resolved
    root.dataset.themeSetting = setting.value
    root.style.colorScheme = resolved
  })
}
