import { describe, expect, it } from 'vitest'
import { invert, mapPoint, mapPoints, multiply, rotated, scaled, translated } from '../geometry/matrix'
import { SceneGraph } from './scene-graph'
import { absoluteBounds, absoluteGeometry, absoluteRotation, handlePoints, localTransform } from './transform'

function expectMatrixClose(actual: number[], expected: number[]): void {
  expect(actual).toHaveLength(9)
  actual.forEach((value, k) => expect(value).toBeCloseTo(expected[k] ?? NaN, 9))
}

describe('Matrix3x3', () => {
  it('multiplies left to right, with the identity for none', () => {
    expect(multiply()).toEqual([1, 0, 0, 0, 1, 0, 0, 0, 1])
    const m = multiply(translated(10, 0), scaled(2, 3))
    expect(mapPoint(m, { x: 1, y: 1 })).toEqual({ x: 12, y: 3 })
  })

  it('rotates clockwise on screen about a centre', () => {
    const p = mapPoint(rotated(Math.PI / 2, 5, 5), { x: 10, y: 5 })
    expect(p.x).toBeCloseTo(5)
    expect(p.y).toBeCloseTo(10)
  })

  it('inverts, and refuses a singular matrix', () => {
    const m = multiply(translated(3, 4), rotated(0.7), scaled(2, -1))
    expectMatrixClose(multiply(m, invert(m) as number[]), [1, 0, 0, 0, 1, 0, 0, 0, 1])
    expect(invert(scaled(0, 1))).toBeNull()
  })

  it('maps flat point lists and refuses an odd length', () => {
    expect(mapPoints(translated(1, 2), [0, 0, 5, 5])).toEqual([1, 2, 6, 7])
    expect(() => mapPoints(translated(1, 2), [0, 0, 5])).toThrow('mapPoints requires even length [x,y,...].')
  })
})

describe('localTransform', () => {
  const w = 40
  const h = 20
  it.each([
    [0, false, false],
    [30, false, false],
    [-90, false, false],
    [0, true, false],
    [45, false, true],
    [200, true, true],
  ])('rotation %s, flipX %s, flipY %s rotates, then mirrors, about the centre', (rotation, flipX, flipY) => {
    const node = { x: 7, y: -3, width: w, height: h, rotation, flipX, flipY }
    const expected = multiply(
      translated(7, -3),
      translated(w / 2, h / 2),
      scaled(flipX ? -1 : 1, flipY ? -1 : 1),
      rotated((rotation * Math.PI) / 180),
      translated(-w / 2, -h / 2),
    )
    expectMatrixClose(localTransform(node), expected)
    const centre = mapPoint(localTransform(node), { x: w / 2, y: h / 2 })
    expect(centre.x).toBeCloseTo(7 + w / 2)
    expect(centre.y).toBeCloseTo(-3 + h / 2)
  })
})

describe('absolute transforms', () => {
  function rotatedOnPage(rotation: number) {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]?.id as string
    const frame = graph.createNode('FRAME', page, { x: 100, y: 50, width: 200, height: 200 })
    const node = graph.createNode('RECTANGLE', frame.id, { x: 10, y: 10, width: 100, height: 20, rotation })
    return { graph, node }
  }

  it('reports a 30° clockwise node as 330 in absoluteRotation and 30 in absoluteGeometry', () => {
    const { graph, node } = rotatedOnPage(30)
    expect(absoluteRotation(node, graph)).toBeCloseTo(330)
    expect(absoluteGeometry(node, graph).rotation).toBeCloseTo(30)
  })

  it('negates the geometry rotation of a mirrored node', () => {
    const { graph, node } = rotatedOnPage(30)
    graph.updateNode(node.id, { flipX: true })
    expect(absoluteGeometry(node, graph).rotation).toBeCloseTo(-150)
  })

  it('keeps the centre of a rotated node and bounds its turned corners', () => {
    const { graph, node } = rotatedOnPage(90)
    const geometry = absoluteGeometry(node, graph)
    expect(geometry.centerX).toBeCloseTo(160)
    expect(geometry.centerY).toBeCloseTo(70)
    const box = absoluteBounds(node, graph)
    expect(box.x).toBeCloseTo(150)
    expect(box.y).toBeCloseTo(20)
    expect(box.width).toBeCloseTo(20)
    expect(box.height).toBeCloseTo(100)
  })

  it('maps the eight handle points of the box', () => {
    const { graph, node } = rotatedOnPage(0)
    const handles = handlePoints(node, graph)
    expect(handles.nw).toEqual({ x: 110, y: 60 })
    expect(handles.e).toEqual({ x: 210, y: 70 })
    expect(handles.s).toEqual({ x: 160, y: 80 })
    expect(handlePoints(node, graph, { x: 0, y: 0, width: 10, height: 10 }).se).toEqual({ x: 120, y: 70 })
  })

  it('ends the chain at a parent cycle instead of looping', () => {
    const { graph, node } = rotatedOnPage(0)
    const parent = graph.getNode(node.parentId as string)
    if (parent) parent.parentId = node.id
    expect(Number.isFinite(absoluteBounds(node, graph).x)).toBe(true)
  })
})
