// Touches on one canvas: one finger drives the mouse gestures (or pans with the hand tool), two fingers
// pinch-zoom about their midpoint and pan with it; wheel and gesture events are installed here too.
import { onMounted, onScopeDispose, type Ref } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { PanDrag } from '../tools/pan-drag'
import { useGestureZoom } from './use-gesture-zoom'
import { useWheelNavigation } from './use-wheel-navigation'

type MouseHandler = (event: MouseEvent) => void

export interface TouchDragSlot {
  value: { type: string } | null
}

const distance = (a: Touch, b: Touch) => Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY)

export function useTouchNavigation(
  canvas: Ref<HTMLElement | null | undefined>,
  editor: EditorStore,
  drag: TouchDragSlot,
  onMouseDown: MouseHandler,
  onMouseMove: MouseHandler,
  onMouseUp: MouseHandler,
) {
  let pinchStartDistance = 0
  let pinchStartZoom = 1
  let midpoint = { x: 0, y: 0 }
  let synthesizedMouse = false

  const relative = (clientX: number, clientY: number) => {
    const rect = canvas.value?.getBoundingClientRect()
    return { x: clientX - (rect?.left ?? 0), y: clientY - (rect?.top ?? 0) }
  }
  const midpointOf = (a: Touch, b: Touch) => relative((a.clientX + b.clientX) / 2, (a.clientY + b.clientY) / 2)
  const mouse = (type: string, touch: Touch) =>
    new MouseEvent(type, { clientX: touch.clientX, clientY: touch.clientY, screenX: touch.screenX, screenY: touch.screenY, button: 0, buttons: 1, bubbles: true })
  const startPan = (touch: Touch) => {
    const pan: PanDrag = { type: 'pan', startScreenX: touch.clientX, startScreenY: touch.clientY, startPanX: editor.state.panX, startPanY: editor.state.panY }
    drag.value = pan
  }
  const endSynthesized = (touch: Touch | undefined) => {
    if (!synthesizedMouse) return false
    synthesizedMouse = false
    onMouseUp(touch ? mouse('mouseup', touch) : new MouseEvent('mouseup', { button: 0, bubbles: true }))
    return true
  }

  function onTouchStart(event: TouchEvent): void {
    event.preventDefault()
    if (!canvas.value) return
    const [a, b] = event.touches
    if (event.touches.length === 2 && a && b) {
      endSynthesized(a)
      drag.value = null
      pinchStartDistance = distance(a, b)
      pinchStartZoom = editor.state.zoom
      midpoint = midpointOf(a, b)
    } else if (event.touches.length === 1 && a) {
      if (editor.state.activeTool === 'HAND') startPan(a)
      else {
        synthesizedMouse = true
        onMouseDown(mouse('mousedown', a))
      }
    }
  }

  function onTouchMove(event: TouchEvent): void {
    event.preventDefault()
    if (!canvas.value) return
    const [a, b] = event.touches
    if (event.touches.length === 2 && a && b) {
      const next = midpointOf(a, b)
      editor.setHoveredNode(null)
      if (pinchStartDistance > 0) {
        editor.setZoomAroundPoint(pinchStartZoom * (distance(a, b) / pinchStartDistance), midpoint.x, midpoint.y)
        editor.pan(next.x - midpoint.x, next.y - midpoint.y)
      }
      midpoint = next
      editor.requestRepaint()
    } else if (event.touches.length === 1 && a) {
      if (synthesizedMouse) onMouseMove(mouse('mousemove', a))
      else if (drag.value?.type === 'pan') {
        const pan = drag.value as PanDrag
        editor.state.panX = pan.startPanX + (a.clientX - pan.startScreenX)
        editor.state.panY = pan.startPanY + (a.clientY - pan.startScreenY)
        editor.requestRepaint()
      }
    }
  }

  function onTouchEnd(event: TouchEvent): void {
    event.preventDefault()
    if (!canvas.value) return
    const [remaining] = event.touches
    if (event.touches.length === 0) {
      if (!endSynthesized(event.changedTouches[0])) drag.value = null
    } else if (event.touches.length === 1 && remaining && !synthesizedMouse) startPan(remaining)
    pinchStartDistance = 0
  }

  const wheel = useWheelNavigation(canvas, editor)
  const gesture = useGestureZoom(canvas, editor)
  const listeners: [string, (event: never) => void][] = [
    ['touchstart', onTouchStart],
    ['touchmove', onTouchMove],
    ['touchend', onTouchEnd],
    ['touchcancel', onTouchEnd],
    ['wheel', wheel.onWheel],
    ['gesturestart', gesture.onGestureStart],
    ['gesturechange', gesture.onGestureChange],
    ['gestureend', gesture.onGestureEnd],
  ]
  let bound: HTMLElement | null = null
  onMounted(() => {
    bound = canvas.value ?? null
    for (const [name, listener] of listeners) bound?.addEventListener(name, listener as EventListener, { passive: false })
  })
  onScopeDispose(() => {
    for (const [name, listener] of listeners) bound?.removeEventListener(name, listener as EventListener)
    bound = null
    gesture.dispose()
  })
}
