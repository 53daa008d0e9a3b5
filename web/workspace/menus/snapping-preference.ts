// A snapping preference changed from a menu: stored, copied into every open document.
import type { EditorStore } from '../../model/editor/store/editor-store'
import { preferences, setSnappingPreferences, type SnappingPreferences } from '../../platform/settings/preferences'

export const SNAPPING_MENU_KEYS: Readonly<Record<string, keyof SnappingPreferences>> = {
  'snap-geometry': 'geometry',
  'snap-objects': 'objects',
  'snap-pixel-grid': 'pixelGrid',
}

export function setSnappingPreference(key: keyof SnappingPreferences, value: boolean, stores: readonly EditorStore[]): void {
  setSnappingPreferences({ [key]: value })
  const snapping = preferences.value.editing.snapping
  for (const store of stores) store.state.snappingPreferences = { ...snapping }
}

/** Flips the stored value of a snapping menu id. */
export function toggleSnappingMenuItem(id: string, stores: readonly EditorStore[]): void {
  const key = SNAPPING_MENU_KEYS[id]
  if (key) setSnappingPreference(key, !preferences.value.editing.snapping[key], stores)
}
