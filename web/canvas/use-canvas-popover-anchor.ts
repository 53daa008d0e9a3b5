// A virtual element at a canvas point, for popovers that sit on the canvas and follow pan and zoom.
import { computed, type Ref } from 'vue'
import type { EditorStore } from '../model/editor/store/editor-store'

export interface VirtualAnchor {
  getBoundingClientRect(): DOMRect
}

export function useCanvasPopoverAnchor(canvas: Ref<HTMLElement | null | undefined>, store: EditorStore, point: Ref<{ x: number; y: number } | null | undefined>) {
  return computed<VirtualAnchor | null>(() => {
    const element = canvas.value
    const at = point.value
    if (!element || !at) return null
    const { zoom, panX, panY } = store.state
    return {
      getBoundingClientRect() {
        const rect = element.getBoundingClientRect()
        return new DOMRect(rect.left + at.x * zoom + panX, rect.top + at.y * zoom + panY, 0, 0)
      },
    }
  })
}
