import { describe, expect, it } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { findGuideAtPoint, measureGuideRedline } from './guide-hits'

const view = { panX: 50, panY: 0, zoom: 2, width: 800, height: 600 }

describe('findGuideAtPoint', () => {
  it.each([
    [253, 10, 3],
    [256, 10, null],
  ])('finds a page guide at x 100 (zoom 2, pan 50) from (%s, %s) at distance %s', (sx, sy, distance) => {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!
    graph.updateNode(page.id, { guides: [{ id: 'g', axis: 'x', position: 100 }] })
    const hit = findGuideAtPoint(graph, page.id, view, sx, sy)
    expect(hit === null ? null : hit.distance).toBe(distance)
    if (hit) expect(hit).toMatchObject({ ownerId: page.id, guideId: 'g', axis: 'x', position: 100 })
  })

  it('prefers the nearer guide and follows a rotated frame’s guide only as far as the frame', () => {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!
    graph.updateNode(page.id, { guides: [{ id: 'far', axis: 'y', position: 3 }, { id: 'near', axis: 'y', position: 2 }] })
    const flat = { panX: 0, panY: 0, zoom: 1, width: 800, height: 600 }
    expect(findGuideAtPoint(graph, page.id, flat, 400, 0)?.guideId).toBe('near')
    graph.updateNode(page.id, { guides: [] })
    // Turned a quarter about its centre (150, 150), the frame's x guide at 50 runs across y 100 from x 100 to 200.
    graph.createNode('FRAME', page.id, { x: 100, y: 100, width: 100, height: 100, rotation: 90, guides: [{ id: 'f', axis: 'x', position: 50 }] })
    expect(findGuideAtPoint(graph, page.id, flat, 150, 150)?.guideId).toBe('f')
    expect(findGuideAtPoint(graph, page.id, flat, 206, 150)).toBeNull()
    expect(findGuideAtPoint(graph, 'missing', flat, 150, 150)).toBeNull()
  })
})

describe('measureGuideRedline', () => {
  function frame() {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!
    const f = graph.createNode('FRAME', page.id, { x: 100, y: 0, width: 200, height: 100 })
    const a = graph.createNode('RECTANGLE', f.id, { x: 60, y: 10, width: 40, height: 20 })
    graph.createNode('RECTANGLE', f.id, { x: 150, y: 10, width: 30, height: 20 })
    return { graph, page, f, a }
  }

  it.each([
    [40, { from: 40, to: 100, value: 60, cross: 50 }, 'frame'],
    [150, { from: 150, to: 160, value: 10, cross: 20 }, 'child'],
    [170, null, null],
  ])('measures an x guide at %s', (position, segment, target) => {
    const { graph, page, f, a } = frame()
    graph.deleteNode(graph.getNode(f.id)!.childIds[1]!)
    const redline = measureGuideRedline(graph, page.id, f.id, 'x', position)
    expect(redline).toEqual(segment && { segment: { axis: 'x', ...segment }, targetId: target === 'frame' ? f.id : a.id })
  })

  it('measures to the nearest of several children and gives nested frames none', () => {
    const { graph, page, f, a } = frame()
    expect(measureGuideRedline(graph, page.id, f.id, 'x', 150)).toMatchObject({ segment: { value: 10 }, targetId: a.id })
    const inner = graph.createNode('FRAME', f.id, { width: 10, height: 10 })
    expect(measureGuideRedline(graph, page.id, inner.id, 'x', 500)).toBeNull()
  })
})
