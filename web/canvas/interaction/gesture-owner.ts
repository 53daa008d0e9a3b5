// The gestures the interaction controller hands to their owners (the pen, vector node editing).
import type { EditorStore } from '../../model/editor/store/editor-store'

export interface PointerInput {
  /** Canvas coordinates. */
  cx: number
  cy: number
  /** CSS pixels from the canvas element's top-left corner. */
  sx: number
  sy: number
  shift: boolean
  alt: boolean
  meta: boolean
  ctrl: boolean
  spaceHeld: boolean
  event: MouseEvent
}

export interface OwnedDrag {
  type: 'pen-drag' | 'edit-node' | 'edit-handle' | 'bend-handle'
}

export interface GestureOwner {
  /** Whether the owner takes this press; a taken press may start a drag. */
  press(store: EditorStore, input: PointerInput): { handled: boolean; drag?: OwnedDrag }
  /** Hover without a drag: a cursor to show, or null. */
  hover(store: EditorStore, input: PointerInput): string | null
  move(store: EditorStore, drag: OwnedDrag, input: PointerInput): void
  release(store: EditorStore, drag: OwnedDrag): void
  /** Pointer cancel, lost focus or tool change: the drag is rolled back. */
  cancel(store: EditorStore, drag: OwnedDrag): void
  /** A double-click the owner takes (returns whether it did). */
  doubleClick(store: EditorStore, input: PointerInput): boolean
}

/** An owner that takes nothing. */
export const idleGestureOwner: GestureOwner = {
  press: () => ({ handled: false }),
  hover: () => null,
  move: () => {},
  release: () => {},
  cancel: () => {},
  doubleClick: () => false,
}
