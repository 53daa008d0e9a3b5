// Files, images and components dropped onto a canvas pane.
import type { Ref } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'

export function useCanvasDrops(_canvasRef: Ref<HTMLCanvasElement | null | undefined>, _editor: EditorStore): void {}
