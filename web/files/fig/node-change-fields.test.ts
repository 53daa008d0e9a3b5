import { describe, expect, it } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { hexBytes, nodeTransform } from './node-change-fields'

describe('scene fields in node changes', () => {
  it.each([
    ['abc', 'Hex string must contain an even number of characters'],
    ['zz', 'Hex string contains invalid characters'],
  ])('the image key %j fails with %s', (hex, message) => expect(() => hexBytes(hex)).toThrow(message))

  it('an image key becomes its hash bytes', () => expect([...hexBytes('00ff10')]).toEqual([0, 255, 16]))

  it('a rotated, vertically mirrored node is written with a negative determinant about its centre', () => {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!
    const node = graph.createNode('RECTANGLE', page.id, { x: 10, y: 20, width: 40, height: 10, rotation: 30, flipY: true })
    const m = nodeTransform(node)
    expect(m.m00! * m.m11! - m.m01! * m.m10!).toBeCloseTo(-1)
    // The box centre stays where the scene has it.
    expect(m.m00! * 20 + m.m01! * 5 + m.m02!).toBeCloseTo(30)
    expect(m.m10! * 20 + m.m11! * 5 + m.m12!).toBeCloseTo(25)
  })
})
