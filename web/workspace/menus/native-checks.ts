// The nine native check items follow the page's state: sent whole at start, on every change and after every menu event.
import { computed, nextTick, watch } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { invoke } from '../../platform/host/host'
import { preferences } from '../../platform/settings/preferences'
import type { ThemeSetting } from '../theme/apply-theme'
import { onMenuEvent } from './menu-events'

export function nativeCheckStates(store: EditorStore | undefined, theme: ThemeSetting): Record<string, boolean> {
  const snapping = preferences.value.editing.snapping
  return {
    autosave: store?.state.autosaveEnabled ?? false,
    'view-rulers': store?.state.showRulers ?? false,
    'view-multiplayer-cursors': store?.state.showRemoteCursors ?? false,
    'theme-light': theme === 'light',
    'theme-dark': theme === 'dark',
    'theme-auto': theme === 'auto',
    'snap-geometry': snapping.geometry,
    'snap-objects': snapping.objects,
    'snap-pixel-grid': snapping.pixelGrid,
  }
}

function send(states: Record<string, boolean>): void {
  for (const [id, checked] of Object.entries(states)) {
    invoke('set_native_menu_checked', { id, checked }).catch((error: unknown) =>
      console.error('[Menu] Failed to synchronize native check marks:', error),
    )
  }
}

/**
 * A native check item toggles itself when activated, whatever the page then does (a ticked theme item
 * clicked again unticks), so every event is answered with the whole truth.
 */
export function syncNativeChecks(activeStore: () => EditorStore | undefined, theme: () => ThemeSetting): () => void {
  const states = computed(() => nativeCheckStates(activeStore(), theme()))
  watch(states, send, { immediate: true })
  onMenuEvent(() => void nextTick(() => send(states.value)))
  /** For a rebuilt native menu, whose check items come back in their built state. */
  return () => send(states.value)
}
