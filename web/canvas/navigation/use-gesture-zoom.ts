// WebKit's gesture events (a trackpad pinch where the platform sends them): zoom from the gesture's start.
import type { Ref } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { createFrameTask } from './frame-task'

interface GestureLikeEvent extends UIEvent {
  scale: number
  clientX: number
  clientY: number
}

export function useGestureZoom(canvas: Ref<HTMLElement | null | undefined>, editor: EditorStore) {
  let baseZoom = editor.state.zoom
  let pending: { scale: number; sx: number; sy: number } | null = null
  const frame = createFrameTask(() => {
    const change = pending
    pending = null
    if (!change) return
    editor.setHoveredNode(null)
    editor.setZoomAroundPoint(baseZoom * change.scale, change.sx, change.sy)
  })

  return {
    onGestureStart(event: Event): void {
      event.preventDefault()
      baseZoom = editor.state.zoom
    },
    onGestureChange(event: Event): void {
      event.preventDefault()
      const element = canvas.value
      const gesture = event as GestureLikeEvent
      if (!element || !Number.isFinite(gesture.scale)) return
      const rect = element.getBoundingClientRect()
      pending = { scale: gesture.scale, sx: gesture.clientX - rect.left, sy: gesture.clientY - rect.top }
      frame.schedule()
    },
    onGestureEnd(event: Event): void {
      event.preventDefault()
    },
    dispose: () => frame.cancel(),
  }
}
