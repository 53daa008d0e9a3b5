import { beforeAll, describe, expect, it } from 'vitest'
import type { CanvasKit } from 'canvaskit-wasm'
import { headlessEditor } from '../../model/editor/test-support'
import { renderBounds } from '../../model/graph/geometry/render-bounds'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { createNodeOutlineService } from './outline-service'

let ck: CanvasKit
beforeAll(async () => {
  ck = await initCanvasKit()
})

const red = { type: 'SOLID' as const, color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }

function twoOverlappingRectangles() {
  const editor = headlessEditor({ outlines: createNodeOutlineService(() => ck) })
  const { graph, page } = editor
  const a = graph.createNode('RECTANGLE', page.id, { x: 0, y: 0, width: 40, height: 40, fills: [red] })
  const b = graph.createNode('RECTANGLE', page.id, { x: 20, y: 20, width: 40, height: 40 })
  const top = graph.createNode('ELLIPSE', page.id, { x: 200, y: 0, width: 10, height: 10 })
  return { ...editor, a, b, top }
}

describe('operations that need outlines', () => {
  it('a union covers both operands and undo puts them back in place with their ids', () => {
    const { core, graph, page, a, b, top } = twoOverlappingRectangles()
    const id = core.structure.booleanOperationSelected([b, a], 'UNION')!
    const node = graph.getNode(id)!
    expect(node).toMatchObject({ type: 'BOOLEAN_OPERATION', name: 'Union', booleanOperation: 'UNION', x: 0, y: 0, width: 60, height: 60 })
    expect(node.fills).toEqual([])
    expect(renderBounds([id], graph)).toMatchObject({ minX: 0, minY: 0, maxX: 60, maxY: 60 })
    expect(page.childIds).toEqual([id, top.id])
    expect(node.childIds).toEqual([a.id, b.id])

    core.undo.undo()
    expect(page.childIds).toEqual([a.id, b.id, top.id])
    expect(graph.getNode(b.id)).toMatchObject({ x: 20, y: 20 })
    core.undo.redo()
    expect(page.childIds).toEqual([id, top.id])
  })

  it('flatten gives one vector with area at the operands place; undo restores their subtrees', () => {
    const { core, graph, page, a, b, top } = twoOverlappingRectangles()
    const id = core.structure.flattenSelected([a, b])!
    const vector = graph.getNode(id)!
    expect(vector).toMatchObject({ type: 'VECTOR', name: 'Flatten', x: 0, y: 0, width: 60, height: 60, strokes: [] })
    expect(vector.fills).toEqual([red])
    expect(vector.vectorNetwork!.regions[0]!.loops.length).toBeGreaterThan(0)
    expect(page.childIds).toEqual([id, top.id])
    expect(graph.getNode(a.id)).toBeUndefined()

    core.undo.undo()
    expect(page.childIds).toEqual([a.id, b.id, top.id])
    expect(graph.getNode(a.id)).toMatchObject({ x: 0, y: 0, width: 40, fills: [red] })
    core.undo.redo()
    expect(page.childIds).toEqual([id, top.id])
    expect(graph.getNode(id)!.width).toBe(60)
  })

  it('flattening a line gives its stroked outline; outlining a node without strokes does nothing', () => {
    const { core, graph, page } = twoOverlappingRectangles()
    const line = graph.createNode('LINE', page.id, { x: 0, y: 100, width: 50, height: 0, strokes: [{ color: { r: 0, g: 0, b: 0, a: 1 }, weight: 4, opacity: 1, visible: true, align: 'CENTER' }] })
    const plain = graph.createNode('RECTANGLE', page.id, { x: 0, y: 200, width: 10, height: 10 })
    expect(core.structure.outlineStrokeSelected([plain])).toBeNull()
    const id = core.structure.flattenSelected([line])!
    expect(graph.getNode(id)!.height).toBeCloseTo(4)
  })

  it('paints stroke outlines as the strokes were painted', () => {
    const { core, graph, page } = twoOverlappingRectangles()
    const blue = { color: { r: 0, g: 0, b: 1, a: 1 }, weight: 2, opacity: 0.5, visible: true, align: 'CENTER' as const }
    const line = graph.createNode('LINE', page.id, { x: 0, y: 100, width: 50, height: 0, fills: [], strokes: [blue] })
    const framed = graph.createNode('RECTANGLE', page.id, { x: 0, y: 200, width: 10, height: 10, fills: [red], strokes: [blue] })
    const asFill = { type: 'SOLID', color: blue.color, opacity: 0.5, visible: true }
    expect(graph.getNode(core.structure.flattenSelected([line])!)!.fills).toEqual([asFill])
    expect(graph.getNode(core.structure.outlineStrokeSelected([framed])!)!.fills).toEqual([asFill])
  })

  it('refuses without CanvasKit, for an image-filled operand and for a single operand', () => {
    const { core, graph, page, a, b } = twoOverlappingRectangles()
    const image = graph.createNode('RECTANGLE', page.id, { width: 5, height: 5, fills: [{ type: 'IMAGE', imageHash: 'a'.repeat(40), opacity: 1, visible: true } as never] })
    expect(core.structure.booleanOperationSelected([a, image], 'UNION')).toBeNull()
    expect(core.structure.booleanOperationSelected([a], 'UNION')).toBeNull()
    const bare = headlessEditor({ graph, outlines: createNodeOutlineService(() => null) })
    expect(bare.core.structure.flattenSelected([a, b])).toBeNull()
    expect(core.undo.canUndo).toBe(false)
  })
})
