// Reads of the document that stay current although the scene graph itself is not reactive.
import { computed, type ComputedRef } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { useEditor } from '../../canvas/editor-injection'

/** A computed that is evaluated again after every document change, selection change and page switch. */
export function sceneComputed<T>(store: EditorStore, getter: () => T): ComputedRef<T> {
  return computed(() => {
    void store.state.sceneVersion
    void store.state.selectedIds
    void store.state.currentPageId
    return getter()
  })
}

export function useSceneComputed<T>(getter: () => T): ComputedRef<T> {
  return sceneComputed(useEditor(), getter)
}
