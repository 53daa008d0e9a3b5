import { describe, expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import type { OwnedDrag, PointerInput } from '../interaction/gesture-owner'
import { nodeEditGestureOwner } from './node-edit-gesture-owner'

const input = (cx: number, cy: number, keys: Partial<PointerInput> = {}): PointerInput =>
  ({ cx, cy, sx: cx, sy: cy, shift: false, alt: false, meta: false, ctrl: false, spaceHeld: false, event: {} as MouseEvent, ...keys })

const zero = { x: 0, y: 0 }

/** A vector at the page origin: 0 → 1 → 2 along y = 0, the middle vertex smooth. */
function editing() {
  const { store } = testStore()
  const vector = store.graph.createNode('VECTOR', store.state.currentPageId, {
    width: 200,
    height: 0,
    vectorNetwork: {
      vertices: [{ x: 0, y: 0 }, { x: 100, y: 0, handleMirroring: 'ANGLE_AND_LENGTH' }, { x: 200, y: 0 }],
      segments: [
        { start: 0, end: 1, tangentStart: zero, tangentEnd: { x: -30, y: 0 } },
        { start: 1, end: 2, tangentStart: { x: 30, y: 0 }, tangentEnd: zero },
      ],
      regions: [],
    },
  })
  store.vectors.enterNodeEditMode(vector.id)
  const edit = () => store.vectors.getNodeEditState()!
  const gesture = (from: PointerInput, moves: PointerInput[]) => {
    const drag = nodeEditGestureOwner.press(store, from).drag as OwnedDrag
    for (const move of moves) nodeEditGestureOwner.move(store, drag, move)
    nodeEditGestureOwner.release(store, drag)
  }
  return { store, edit, gesture }
}

describe('node editing gestures', () => {
  it('turns a smooth vertex into a corner on a Ctrl-click without movement', () => {
    const { edit, gesture } = editing()
    gesture(input(100, 0, { ctrl: true }), [])
    expect(edit().segments.map((s) => [s.tangentStart, s.tangentEnd])).toEqual([[zero, zero], [zero, zero]])
    expect(edit().vertices[1]!.handleMirroring).toBe('NONE')
  })

  it('pulls two symmetric handles out of a corner with a Ctrl-drag, or one with Alt', () => {
    const { edit, gesture } = editing()
    gesture(input(0, 0, { ctrl: true }), [input(5, 5), input(10, 10), input(20, 20)])
    expect(edit().segments[0]!.tangentStart).toEqual({ x: 20, y: 20 })
    gesture(input(100, 0, { ctrl: true }), [input(90, 10, { alt: true }), input(85, 10, { alt: true }), input(80, 10, { alt: true })])
    expect(edit().segments[0]!.tangentEnd).toEqual({ x: -20, y: 10 })
    expect(edit().segments[1]!.tangentStart).toEqual({ x: 30, y: 0 })
  })

  it('stops a mirrored handle dragged across its vertex with Shift at zero length', () => {
    const { store, edit, gesture } = editing()
    store.vectors.nodeEditSelectVertex(1, false)
    gesture(input(70, 0), [input(130, 0, { shift: true })])
    const { x, y } = edit().segments[0]!.tangentEnd
    expect([Math.abs(x), Math.abs(y)]).toEqual([0, 0])
  })

  it('records one "Edit vector" per finished vertex drag and none for a click', () => {
    const { store, gesture } = editing()
    gesture(input(200, 0), [])
    expect(store.undo.undoStack).toHaveLength(0)
    gesture(input(200, 0), [input(200, 30)])
    expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Edit vector'])
    expect(store.graph.getNode([...store.state.selectedIds][0]!)!.height).toBeCloseTo(30)
  })
})
