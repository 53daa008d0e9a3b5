// The editor store reachable from a component subtree.
import { inject, provide, type InjectionKey } from 'vue'
import type { EditorStore } from '../model/editor/store/editor-store'

const EDITOR_KEY: InjectionKey<EditorStore> = Symbol('brivel-design-editor')

export const EDITOR_NOT_PROVIDED =
  '[brivel-design] useEditor() called without an injected editor. Call provideEditor(editor) near the top of your Vue subtree first.'

export function provideEditor(editor: EditorStore): void {
  provide(EDITOR_KEY, editor)
}

export function useEditor(): EditorStore {
  const editor = inject(EDITOR_KEY, null)
  if (!editor) throw new Error(EDITOR_NOT_PROVIDED)
  return editor
}
