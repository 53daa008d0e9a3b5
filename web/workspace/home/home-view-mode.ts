// Grid or list, one choice for both home lists, remembered across sessions.
import { useStorage } from '@vueuse/core'
import { localStorageOrNull } from '../../platform/storage/local-storage'

export type HomeViewMode = 'grid' | 'list'

export const HOME_VIEW_MODE_KEY = 'brivel-design:home-files-view'

export function useHomeViewMode() {
  return useStorage<HomeViewMode>(HOME_VIEW_MODE_KEY, 'grid', localStorageOrNull() ?? undefined, {
    // Only a choice of the user is stored.
    writeDefaults: false,
    serializer: { read: (text) => (text === 'list' ? 'list' : 'grid'), write: (mode) => mode },
  })
}
