// The pen tool's presses, hover and drags on the canvas.
import type { EditorStore } from '../../model/editor/store/editor-store'
import { currentOppositeHandle } from '../../model/editor/vectors/pen-path'
import { getPenState, isClosing, PEN_CLOSE_RADIUS, PEN_DRAG_THRESHOLD, type PenState } from '../../model/editor/vectors/pen-state'
import type { Point } from '../../model/graph/nodes/basic-types'
import type { GestureOwner, OwnedDrag, PointerInput } from '../interaction/gesture-owner'
import { nodeEditGestureOwner } from '../vector-edit/node-edit-gesture-owner'

type ModifierMode = 'default' | 'continuous' | 'independent'

interface PenDrag extends OwnedDrag {
  type: 'pen-drag'
  /** Where the handle is measured from. */
  startX: number
  startY: number
  modifierMode: ModifierMode
  frozenOppositeTangent: Point | null
  spaceDown: boolean
  spaceStartX: number
  spaceStartY: number
  knotStartX: number
  knotStartY: number
}

const knotOf = (pen: PenState) => (isClosing(pen) ? pen.vertices[0] : pen.vertices[pen.vertices.length - 1])
const nearFirst = (pen: PenState, x: number, y: number) => {
  const first = pen.vertices[0]
  return pen.vertices.length > 2 && !!first && Math.hypot(first.x - x, first.y - y) <= PEN_CLOSE_RADIUS
}

function newDrag(x: number, y: number): PenDrag {
  return { type: 'pen-drag', startX: x, startY: y, modifierMode: 'default', frozenOppositeTangent: null, spaceDown: false, spaceStartX: 0, spaceStartY: 0, knotStartX: 0, knotStartY: 0 }
}

/** While Space is held the knot follows the pointer; after it, the handle is measured from the moved knot. */
function moveKnotWithSpace(store: EditorStore, pen: PenState, drag: PenDrag, input: PointerInput): boolean {
  const knot = knotOf(pen)
  if (!knot) return false
  if (input.spaceHeld) {
    if (!drag.spaceDown) {
      Object.assign(drag, { spaceDown: true, spaceStartX: input.cx, spaceStartY: input.cy, knotStartX: knot.x, knotStartY: knot.y })
    }
    store.vectors.penSetKnotPosition(drag.knotStartX + input.cx - drag.spaceStartX, drag.knotStartY + input.cy - drag.spaceStartY)
    return true
  }
  if (drag.spaceDown) {
    drag.spaceDown = false
    drag.startX += knot.x - drag.knotStartX
    drag.startY += knot.y - drag.knotStartY
  }
  return false
}

export const penGestureOwner: GestureOwner = {
  press(store, input) {
    if (store.state.nodeEditState) return nodeEditGestureOwner.press(store, input)
    store.state.penCursorX = null
    store.state.penCursorY = null
    const pen = getPenState(store.state)
    if (pen && nearFirst(pen, input.cx, input.cy)) {
      store.vectors.penSetPendingClose(true)
      store.vectors.penSetClosingToFirst(true)
      const first = pen.vertices[0]!
      return { handled: true, drag: newDrag(first.x, first.y) }
    }
    store.vectors.penSetPendingClose(false)
    store.vectors.penAddVertex(input.cx, input.cy)
    return { handled: true, drag: newDrag(input.cx, input.cy) }
  },

  hover(store, input) {
    if (store.state.activeTool !== 'PEN') return null
    const pen = getPenState(store.state)
    if (pen) {
      store.state.penCursorX = input.cx
      store.state.penCursorY = input.cy
      const closing = nearFirst(pen, input.cx, input.cy)
      if (pen.vertices.length > 2 && closing !== pen.closingToFirst) store.vectors.penSetClosingToFirst(closing)
      store.requestRepaint()
    }
    return 'crosshair'
  },

  move(store, owned, input) {
    const drag = owned as PenDrag
    const pen = getPenState(store.state)
    if (!pen || moveKnotWithSpace(store, pen, drag, input)) return
    const d = { x: input.cx - drag.startX, y: input.cy - drag.startY }
    if (Math.hypot(d.x, d.y) <= PEN_DRAG_THRESHOLD) return
    const mode: ModifierMode = input.ctrl || input.meta ? 'continuous' : input.alt ? 'independent' : 'default'
    if (mode !== drag.modifierMode) {
      if (mode === 'default') drag.frozenOppositeTangent = null
      else drag.frozenOppositeTangent ??= currentOppositeHandle(pen)
      drag.modifierMode = mode
    }
    const frozen = drag.frozenOppositeTangent
    if (mode === 'continuous') store.vectors.penSetDragTangent(d.x, d.y, { keepOpposite: true, constrainToOpposite: true, oppositeTangent: frozen })
    else if (mode === 'independent') store.vectors.penSetDragTangent(d.x, d.y, { keepOpposite: true, oppositeTangent: frozen })
    else if (isClosing(pen)) store.vectors.penSetDragTangent(d.x, d.y, { keepOpposite: true, oppositeTangent: currentOppositeHandle(pen) })
    else store.vectors.penSetDragTangent(d.x, d.y)
  },

  release(store) {
    if (getPenState(store.state)?.pendingClose) store.vectors.penCommit(true)
  },

  /** The point placed by the press stays; only a pending close is given up. */
  cancel(store) {
    if (getPenState(store.state)?.pendingClose) store.vectors.penSetPendingClose(false)
  },

  doubleClick: () => false,
}
