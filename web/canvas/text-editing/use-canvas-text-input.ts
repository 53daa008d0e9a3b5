// Keyboard, composition and clipboard input of the text being edited on a canvas pane.
import type { Ref } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'

export function useCanvasTextInput(_canvas: Ref<HTMLCanvasElement | null | undefined>, _store: EditorStore): void {}
