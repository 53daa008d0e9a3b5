import { describe, expect, it } from 'vitest'
import type { NodeChanges, SceneNodeType } from '../nodes/node-types'
import { nodeRenderBounds, nodesLayoutBounds, renderBounds } from './render-bounds'
import { SceneGraph } from '../tree/scene-graph'
import type { Stroke } from '../nodes/paint-types'

function place(type: SceneNodeType, fields: NodeChanges, parentId?: string) {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]?.id as string
  return { graph, page, node: graph.createNode(type, parentId ?? page, fields) }
}

const stroke = (weight: number, align: Stroke['align']): Stroke => ({
  color: { r: 0, g: 0, b: 0, a: 1 },
  weight,
  opacity: 1,
  visible: true,
  align,
})

// Move to (0, 0), line to (150, -10).
const blob = (() => {
  const bytes = new Uint8Array(18)
  const view = new DataView(bytes.buffer)
  bytes[0] = 1
  bytes[9] = 2
  view.setFloat32(10, 150, true)
  view.setFloat32(14, -10, true)
  return bytes
})()

describe('nodeRenderBounds', () => {
  it.each([
    ['a plain box', 'RECTANGLE', { x: 10, y: 20, width: 100, height: 50 }, [10, 20, 110, 70]],
    ['a 100 × 20 box turned by 90°', 'RECTANGLE', { width: 100, height: 20, rotation: 90 }, [40, -40, 60, 60]],
    ['a centred stroke', 'RECTANGLE', { width: 10, height: 10, strokes: [stroke(4, 'CENTER')] }, [-2, -2, 12, 12]],
    [
      'a drop shadow',
      'RECTANGLE',
      {
        width: 10,
        height: 10,
        effects: [{ type: 'DROP_SHADOW', color: { r: 0, g: 0, b: 0, a: 1 }, offset: { x: 10, y: 0 }, radius: 4, spread: 0, visible: true, blendMode: 'NORMAL', showShadowBehindNode: true }],
      },
      [-4, -4, 24, 14],
    ],
    ['fill geometry beyond the box', 'VECTOR', { width: 100, height: 100, fillGeometry: [{ windingRule: 'NONZERO', commandsBlob: blob }] }, [0, -10, 150, 100]],
    [
      'stroke geometry only with strokes outside',
      'VECTOR',
      { width: 100, height: 100, strokes: [stroke(0, 'INSIDE')], strokeGeometry: [{ windingRule: 'NONZERO', commandsBlob: blob }] },
      [0, 0, 100, 100],
    ],
    ['an underline', 'TEXT', { width: 100, height: 20, fontSize: 16, textDecoration: 'UNDERLINE' }, [0, 0, 100, 20 + 16 * 0.18 + 1 + 16 * 0.35]],
  ] as [string, SceneNodeType, NodeChanges, number[]][])('%s', (_case, type, fields, [minX, minY, maxX, maxY]) => {
    const { graph, node } = place(type, fields)
    const bounds = nodeRenderBounds(node, graph)
    expect(bounds.minX).toBeCloseTo(minX as number, 4)
    expect(bounds.minY).toBeCloseTo(minY as number, 4)
    expect(bounds.maxX).toBeCloseTo(maxX as number, 4)
    expect(bounds.maxY).toBeCloseTo(maxY as number, 4)
  })
})

describe('renderBounds', () => {
  function framed(frameFields: NodeChanges) {
    const { graph, page, node: frame } = place('FRAME', { x: 100, y: 100, width: 100, height: 100, ...frameFields })
    const child = graph.createNode('RECTANGLE', frame.id, { x: 50, y: 50, width: 200, height: 20 })
    return { graph, page, frame, child }
  }

  it('cuts a child to its clipping frame', () => {
    const { graph, frame } = framed({ clipsContent: true })
    expect(renderBounds([frame.id], graph)).toEqual({ minX: 100, minY: 100, maxX: 200, maxY: 200 })
  })

  it('lets a child spill out of a frame that does not clip', () => {
    const { graph, frame } = framed({})
    expect(renderBounds([frame.id], graph)).toEqual({ minX: 100, minY: 100, maxX: 350, maxY: 200 })
  })

  it('hides the children of an invisible parent, and gives none when nothing draws', () => {
    const { graph, frame, child } = framed({ visible: false })
    expect(renderBounds([frame.id], graph)).toBeNull()
    expect(renderBounds(['nope'], graph)).toBeNull()
    expect(renderBounds([child.id], graph)).toEqual({ minX: 150, minY: 150, maxX: 350, maxY: 170 })
  })

  it('unites several subtrees', () => {
    const { graph, page, frame } = framed({ clipsContent: true })
    const other = graph.createNode('ELLIPSE', page, { x: -50, y: 0, width: 10, height: 10 })
    expect(renderBounds([frame.id, other.id], graph)).toEqual({ minX: -50, minY: 0, maxX: 200, maxY: 200 })
  })
})

describe('nodesLayoutBounds', () => {
  it('boxes absolute positions with the unturned sizes, zero for none', () => {
    const { graph, page, node: frame } = place('FRAME', { x: 100, y: 100, width: 100, height: 100 })
    // Turned by 90° about its centre (310, 5), its origin lands at (315, -5).
    const turned = graph.createNode('RECTANGLE', page, { x: 300, y: 0, width: 20, height: 10, rotation: 90 })
    const lookup = (id: string) => graph.getAbsolutePosition(id)
    expect(nodesLayoutBounds([frame], lookup)).toEqual({ x: 100, y: 100, width: 100, height: 100 })
    expect(nodesLayoutBounds([], lookup)).toEqual({ x: 0, y: 0, width: 0, height: 0 })
    const both = nodesLayoutBounds([frame, turned], lookup)
    expect(both.x).toBe(100)
    expect(both.y).toBeCloseTo(-5)
    expect(both.width).toBeCloseTo(235)
    expect(both.height).toBeCloseTo(205)
  })
})
