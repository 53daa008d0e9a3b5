// Dragging sideways on a number field: a press that moves more than 2 px becomes a scrub.
const DRAG_THRESHOLD = 2

export interface ScrubHandlers {
  /** The drag begins; false refuses it and the move is ignored. */
  begin(): boolean
  /** Horizontal movement in px since the last move of the drag. */
  move(deltaX: number): void
  /** Pointer up: `dragged` is false for a press without a drag. */
  end(dragged: boolean): void
  cancel(): void
}

/** Follows one pointer from its press; returns the release of its listeners, capture and cursor. */
export function trackScrub(event: PointerEvent, handlers: ScrubHandlers): () => void {
  const element = event.currentTarget as HTMLElement
  const pointerId = event.pointerId
  const startX = event.clientX
  let lastX = startX
  let dragging = false
  element.setPointerCapture?.(pointerId)

  const onMove = (move: PointerEvent) => {
    if (move.pointerId !== pointerId) return
    if (!dragging) {
      if (Math.abs(move.clientX - startX) <= DRAG_THRESHOLD || !handlers.begin()) return
      dragging = true
      document.body.style.cursor = 'ew-resize'
    }
    handlers.move(move.clientX - lastX)
    lastX = move.clientX
  }
  const onUp = (up: PointerEvent) => {
    if (up.pointerId !== pointerId) return
    release()
    handlers.end(dragging)
  }
  const onCancel = (cancel: PointerEvent) => {
    if (cancel.pointerId !== pointerId) return
    release()
    handlers.cancel()
  }
  let released = false
  function release(): void {
    if (released) return
    released = true
    element.removeEventListener('pointermove', onMove)
    element.removeEventListener('pointerup', onUp)
    element.removeEventListener('pointercancel', onCancel)
    if (element.hasPointerCapture?.(pointerId)) element.releasePointerCapture(pointerId)
    if (dragging) document.body.style.cursor = ''
  }
  element.addEventListener('pointermove', onMove)
  element.addEventListener('pointerup', onUp)
  element.addEventListener('pointercancel', onCancel)
  return release
}
