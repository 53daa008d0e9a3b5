// The stored theme setting as a writable ref; every holder of the key follows a write at once.
import { useStorage } from '@vueuse/core'
import { computed, type WritableComputedRef } from 'vue'
import { localStorageOrNull, THEME_STORAGE_KEY } from '../../platform/storage/local-storage'
import { parseThemeSetting, type ThemeSetting } from '../theme/apply-theme'

export function useThemeSetting(): WritableComputedRef<ThemeSetting> {
  const stored = useStorage<string>(THEME_STORAGE_KEY, 'dark', localStorageOrNull() ?? undefined, { writeDefaults: false })
  return computed({ get: () => parseThemeSetting(stored.value), set: (value) => void (stored.value = value) })
}
