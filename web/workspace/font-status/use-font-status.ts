// The font status of the active editor, following tab switches.
import { onScopeDispose, shallowRef, watch } from 'vue'
import { currentEditorStore } from '../../model/editor/tabs/current-store'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { fontManager } from '../../render/fonts/font-manager'
import { fontReport } from '../../render/fonts/font-report'
import { fontResolver } from '../../render/fonts/font-resolver'
import { createFontStatus, type FontStatus, type FontStatusServices } from './font-status'

const appServices: FontStatusServices = {
  report: (store: EditorStore) => fontReport(store.graph, [store.state.currentPageId]),
  localAccessState: () => fontManager.localAccessState(),
  requestLocalFontAccess: () => fontManager.requestLocalFontAccess(),
  resetWebFontFailures: (family, style) => fontManager.resetWebFontFailures(family, style),
  resetResolution: (key) => fontResolver.reset(key),
  loadFont: (family, style, signal) => fontManager.loadFont(family, style, '', signal),
}

export function useFontStatus() {
  const current = shallowRef<FontStatus | null>(null)
  watch(
    currentEditorStore,
    (store) => {
      current.value?.dispose()
      current.value = store ? createFontStatus(store, appServices) : null
    },
    { immediate: true },
  )
  onScopeDispose(() => current.value?.dispose())
  return current
}
