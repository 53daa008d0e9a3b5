import { describe, expect, it } from 'vitest'
import type { Constraint } from '../nodes/node-types'
import { SceneGraph } from '../tree/scene-graph'
import { descendantSnapshots, scaleGeometry } from './geometry-snapshot'
import { rescaleDescendants } from './rescale-descendants'

const stroke = { color: { r: 0, g: 0, b: 0, a: 1 }, weight: 2, opacity: 1, visible: true, align: 'CENTER' as const }

function frameWith(children: { constraint: Constraint; x: number; width: number }[]) {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!
  const frame = graph.createNode('FRAME', page.id, { width: 100, height: 100 })
  const ids = children.map(({ constraint, x, width }) =>
    graph.createNode('RECTANGLE', frame.id, { x, y: x, width, height: width, horizontalConstraint: constraint, verticalConstraint: constraint }).id,
  )
  return { graph, frame, ids }
}

describe('rescaleDescendants', () => {
  it.each([
    ['MIN', 10, 20, { x: 10, width: 20 }],
    ['MAX', 70, 20, { x: 170, width: 20 }],
    ['CENTER', 40, 20, { x: 90, width: 20 }],
    ['STRETCH', 10, 80, { x: 10, width: 180 }],
    ['SCALE', 10, 20, { x: 20, width: 40 }],
  ] as const)('follows the %s constraint when the frame doubles', (constraint, x, width, expected) => {
    const { graph, frame, ids } = frameWith([{ constraint, x, width }])
    const snapshots = descendantSnapshots(graph, frame.id)!
    const result = rescaleDescendants(graph, frame.id, { width: 100, height: 100 }, { width: 200, height: 200 }, snapshots)
    expect(result.get(ids[0]!)).toMatchObject({ ...expected, y: expected.x, height: expected.width })
  })

  it('rounds positions and keeps a stretched size at least 1', () => {
    const { graph, frame, ids } = frameWith([{ constraint: 'CENTER', x: 45, width: 10 }, { constraint: 'STRETCH', x: 10, width: 20 }])
    const result = rescaleDescendants(graph, frame.id, { width: 100, height: 100 }, { width: 51, height: 51 }, descendantSnapshots(graph, frame.id)!)
    expect(result.get(ids[0]!)).toMatchObject({ x: 21, width: 10 })
    expect(result.get(ids[1]!)).toMatchObject({ x: 10, width: 1 })
  })

  it('scales children of a group whatever their constraints, and passes each child box on to its children', () => {
    const graph = new SceneGraph()
    const frame = graph.createNode('FRAME', graph.getPages()[0]!.id, { width: 100, height: 100 })
    const group = graph.createNode('GROUP', frame.id, { x: 0, y: 0, width: 100, height: 50, horizontalConstraint: 'STRETCH' })
    const inner = graph.createNode('VECTOR', group.id, {
      x: 50, y: 10, width: 50, height: 40, strokes: [stroke],
      vectorNetwork: { vertices: [{ x: 0, y: 0 }, { x: 50, y: 40 }], segments: [{ start: 0, end: 1, tangentStart: { x: 10, y: 10 }, tangentEnd: { x: 0, y: 0 } }], regions: [] },
    })
    const result = rescaleDescendants(graph, frame.id, { width: 100, height: 100 }, { width: 300, height: 100 }, descendantSnapshots(graph, frame.id)!)
    expect(result.get(group.id)).toMatchObject({ x: 0, width: 300, height: 50 })
    const moved = result.get(inner.id)!
    expect(moved).toMatchObject({ x: 150, y: 10, width: 150, height: 40 })
    expect(moved.vectorNetwork?.vertices[1]).toMatchObject({ x: 150, y: 40 })
    expect(moved.vectorNetwork?.segments[0]?.tangentStart).toEqual({ x: 30, y: 10 })
    expect(moved.strokes?.[0]?.weight).toBe(4)
  })

  it('leaves auto-layout children in place but moves absolutely positioned ones', () => {
    const graph = new SceneGraph()
    const frame = graph.createNode('FRAME', graph.getPages()[0]!.id, { width: 100, height: 100, layoutMode: 'HORIZONTAL' })
    const flowing = graph.createNode('RECTANGLE', frame.id, { x: 60, width: 20, height: 20, horizontalConstraint: 'MAX' })
    const pinned = graph.createNode('RECTANGLE', frame.id, { x: 60, width: 20, height: 20, horizontalConstraint: 'MAX', layoutPositioning: 'ABSOLUTE' })
    const result = rescaleDescendants(graph, frame.id, { width: 100, height: 100 }, { width: 150, height: 100 }, descendantSnapshots(graph, frame.id)!)
    expect(result.get(flowing.id)).toMatchObject({ x: 60, width: 20 })
    expect(result.get(pinned.id)).toMatchObject({ x: 110, width: 20 })
  })
})

describe('descendantSnapshots', () => {
  it('is undefined for a leaf or an empty container and copies what it records', () => {
    const { graph, frame, ids } = frameWith([{ constraint: 'MIN', x: 0, width: 10 }])
    expect(descendantSnapshots(graph, ids[0]!)).toBeUndefined()
    expect(descendantSnapshots(graph, graph.createNode('FRAME', frame.parentId, {}).id)).toBeUndefined()
    graph.updateNode(ids[0]!, { strokes: [{ ...stroke }] })
    const snapshots = descendantSnapshots(graph, frame.id)!
    graph.getNode(ids[0]!)!.strokes[0]!.weight = 9
    expect(snapshots.get(ids[0]!)?.strokes[0]?.weight).toBe(2)
  })
})

describe('scaleGeometry', () => {
  const fields = { vectorNetwork: null, fillGeometry: [], strokeGeometry: [], derivedTextGlyphs: [{ commandsBlob: new Uint8Array(), x: 10, y: 4, fontSize: 12, rotation: 0 }], strokes: [stroke], textPathBox: { x: 2, y: 2, width: 10, height: 10 } }

  it.each([
    [0, 10, 20, 20],
    [10, -1, 20, 20],
    [10, 10, 10, 10],
  ])('changes nothing from %s x %s to %s x %s', (ow, oh, nw, nh) => {
    expect(scaleGeometry(fields, ow, oh, nw, nh)).toEqual({})
  })

  it('scales glyph places by the ratios and their size and the stroke weight by the mean ratio', () => {
    const changes = scaleGeometry(fields, 10, 10, 30, 10)
    expect(changes.derivedTextGlyphs?.[0]).toMatchObject({ x: 30, y: 4, fontSize: 24 })
    expect(changes.textPathBox).toEqual({ x: 6, y: 2, width: 30, height: 10 })
    expect(changes.strokes?.[0]?.weight).toBe(4)
  })
})
