// Wheel panning and Ctrl-wheel zooming of one canvas, applied once per frame; the navigation phase
// follows the input so the renderer can tell a moving view from a still one.
import { onScopeDispose, type Ref } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { traceMark } from '../../render/trace/trace-marks'
import { createFrameTask } from './frame-task'
import { accumulateWheel, emptyAccumulator, isApplePlatform, isZoomInput } from './wheel-accumulator'

const SETTLE_MS = 120

export function useWheelNavigation(canvas: Ref<HTMLElement | null | undefined>, editor: EditorStore) {
  let acc = emptyAccumulator()
  let settleTimer: ReturnType<typeof setTimeout> | null = null
  const apple = typeof navigator !== 'undefined' && isApplePlatform(navigator.platform)

  const flush = createFrameTask(() => {
    const gathered = acc
    acc = emptyAccumulator()
    traceMark('wheel:flush', { deltaX: gathered.deltaX, deltaY: gathered.deltaY, zoomScale: gathered.zoomScale, zoom: gathered.hasZoom })
    editor.setHoveredNode(null)
    if (gathered.hasZoom) editor.setZoomAroundPoint(editor.state.zoom * gathered.zoomScale, gathered.zoomCenterX, gathered.zoomCenterY)
    else editor.pan(gathered.deltaX, gathered.deltaY)
    if (settleTimer !== null) clearTimeout(settleTimer)
    editor.setNavigationPhase('settling', performance.now())
    settleTimer = setTimeout(() => {
      settleTimer = null
      editor.setNavigationPhase('idle', performance.now())
      editor.requestRepaint()
    }, SETTLE_MS)
  })

  function onWheel(event: WheelEvent): void {
    event.preventDefault()
    const element = canvas.value
    if (!element) return
    const { deltaX, deltaY, deltaMode, ctrlKey, metaKey, shiftKey, clientX, clientY } = event
    traceMark('wheel:received', { deltaX, deltaY, deltaMode, ctrlKey, metaKey, shiftKey, clientX, clientY, trusted: event.isTrusted })
    editor.setNavigationPhase(isZoomInput(event) ? 'zoom' : 'pan', performance.now())
    const rect = element.getBoundingClientRect()
    accumulateWheel(acc, { deltaX, deltaY, deltaMode, ctrlKey, metaKey, shiftKey, sx: clientX - rect.left, sy: clientY - rect.top }, apple)
    flush.schedule()
  }

  function dispose(): void {
    flush.cancel()
    if (settleTimer !== null) clearTimeout(settleTimer)
    settleTimer = null
  }
  onScopeDispose(dispose)
  return { onWheel }
}
