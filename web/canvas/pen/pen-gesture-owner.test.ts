import { describe, expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { getPenState } from '../../model/editor/vectors/pen-state'
import type { OwnedDrag, PointerInput } from '../interaction/gesture-owner'
import { penGestureOwner } from './pen-gesture-owner'

const input = (cx: number, cy: number, keys: Partial<PointerInput> = {}): PointerInput =>
  ({ cx, cy, sx: cx, sy: cy, shift: false, alt: false, meta: false, ctrl: false, spaceHeld: false, event: {} as MouseEvent, ...keys })

function penStore() {
  const { store } = testStore()
  store.setActiveTool('PEN')
  const press = (x: number, y: number) => penGestureOwner.press(store, input(x, y)).drag as OwnedDrag
  return { store, press, pen: () => getPenState(store.state)! }
}

describe('pen gestures', () => {
  it('leaves a corner for a drag of 2 units or less and mirrors the handle beyond', () => {
    const { store, press, pen } = penStore()
    penGestureOwner.release(store, press(0, 0))
    const drag = press(100, 0)
    penGestureOwner.move(store, drag, input(101, 1))
    expect(pen().segments[0]!.tangentEnd).toEqual({ x: 0, y: 0 })
    penGestureOwner.move(store, drag, input(110, 20))
    expect(pen().segments[0]!.tangentEnd).toEqual({ x: -10, y: -20 })
    expect(pen().dragTangent).toEqual({ x: 10, y: 20 })
    expect(pen().vertices[1]!.handleMirroring).toBe('ANGLE_AND_LENGTH')
  })

  it('keeps the opposite handle with Alt, and moves the point while Space is held', () => {
    const { store, press, pen } = penStore()
    penGestureOwner.release(store, press(0, 0))
    const drag = press(100, 0)
    penGestureOwner.move(store, drag, input(110, 0, { alt: true }))
    expect(pen().segments[0]!.tangentEnd).toEqual({ x: 0, y: 0 })
    expect(pen().vertices[1]!.handleMirroring).toBe('NONE')
    penGestureOwner.move(store, drag, input(110, 0, { spaceHeld: true }))
    penGestureOwner.move(store, drag, input(130, 10, { spaceHeld: true }))
    expect(pen().vertices[1]).toMatchObject({ x: 120, y: 10 })
    penGestureOwner.move(store, drag, input(140, 10))
    expect(pen().dragTangent).toEqual({ x: 20, y: 0 })
  })

  it('closes on a press on the first point of a path of more than two points', () => {
    const { store, press, pen } = penStore()
    for (const [x, y] of [[0, 0], [100, 0]]) penGestureOwner.release(store, press(x!, y!))
    penGestureOwner.release(store, press(3, 3))
    expect(pen().vertices).toHaveLength(3)
    penGestureOwner.release(store, press(2, 1))
    expect(store.state.penState).toBeNull()
    const vector = store.graph.getNode([...store.state.selectedIds][0]!)!
    expect(vector.vectorNetwork!.regions[0]!.loops).toEqual([[0, 1, 2]])
    expect(store.state.activeTool).toBe('SELECT')
  })
})
