import { describe, expect, it } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { resizeCursor, resizeCursorAngle, rotationCursor } from './handle-cursors'
import { resizeHandleAt, rotationKnobHit, rotationZoneAt } from './transform-handles'

function nodeAt(x: number, y: number, width: number, height: number, rotation = 0) {
  const graph = new SceneGraph()
  const node = graph.createNode('RECTANGLE', graph.getPages()[0]!.id, { x, y, width, height, rotation })
  return { graph, node }
}

describe('resizeHandleAt', () => {
  it.each([
    [0.5, 11.9, 'se'],
    [0.5, 12.1, null],
    [1, 5.9, 'se'],
    [1, 6.1, null],
    [2, 2.9, 'se'],
    [2, 3.1, null],
  ])('at zoom %s a point %s units beyond a corner gives %s', (zoom, distance, expected) => {
    const { graph, node } = nodeAt(0, 0, 100, 100)
    expect(resizeHandleAt(100 + distance, 100, node, graph, zoom)?.handle ?? null).toBe(expected)
  })

  it('prefers the corner on a small node where a point is near both nw and n', () => {
    const { graph, node } = nodeAt(0, 0, 8, 8)
    expect(resizeHandleAt(2, 0, node, graph)?.handle).toBe('nw')
  })

  it('turns the resize cursor with the node: e is horizontal unrotated, 30 on a node turned 30° clockwise', () => {
    const flat = nodeAt(0, 0, 100, 100)
    const turned = nodeAt(0, 0, 100, 100, 30)
    expect(resizeCursorAngle('e', flat.node, flat.graph)).toBe(0)
    expect(resizeCursorAngle('e', turned.node, turned.graph)).toBeCloseTo(30)
    expect(resizeCursor(0)).not.toContain('rotate(')
    expect(decodeURIComponent(resizeCursor(30))).toContain('rotate(30 512 512)')
    expect(rotationCursor(90)).toMatch(/^url\("data:image\/svg\+xml,.*"\) 12 12, auto$/)
  })
})

describe('rotation zones and knob', () => {
  it('finds the nw zone outside the corner and not inside the box', () => {
    const { graph, node } = nodeAt(100, 100, 100, 100)
    expect(rotationZoneAt(93, 93, node, graph)).toBe('nw')
    expect(rotationZoneAt(107, 107, node, graph)).toBeNull()
    expect(rotationZoneAt(207, 207, node, graph)).toBe('se')
    expect(rotationZoneAt(88, 88, node, graph)).toBeNull()
  })

  it('puts the knob of a node turned 90° clockwise beyond its right-hand edge', () => {
    const { graph, node } = nodeAt(0, 0, 100, 100, 90)
    expect(rotationKnobHit(124, 50, node, graph)).toBe(true)
    expect(rotationKnobHit(50, -24, node, graph)).toBe(false)
    expect(rotationKnobHit(50, 50, node, graph)).toBe(false)
    expect(rotationKnobHit(112, 50, node, graph, 2)).toBe(true)
  })
})
