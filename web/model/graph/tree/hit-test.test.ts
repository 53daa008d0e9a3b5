import { describe, expect, it } from 'vitest'
import type { NodeChanges, SceneNodeType } from '../nodes/node-types'
import type { Fill } from '../nodes/paint-types'
import { SceneGraph } from './scene-graph'
import { hitTest, hitTestDeep, hitTestFrame } from './hit-test'

const paint: Fill[] = [{ type: 'SOLID', color: { r: 1, g: 1, b: 1, a: 1 }, opacity: 1, visible: true }]

/**
 * A page holding, bottom to top:
 * - frame F (0,0 200×200, painted) with child R (20,20 50×50) and child Out (250,0 50×50)
 * - clipping frame C (300,0 100×100) with child Spill (350,0 100×100), unpainted
 * - locked frame L (0,300 100×100) with child Inside (10,10 20×20)
 * - locked leaf Lk (150,300 50×50)
 * - hidden frame H (0,500 100×100) with child Hc (0,0 100×100)
 * - group G (300,300 100×100) with children g1 (0,0 20×20) and g2 (80,80 20×20)
 * - instance I (0,700 100×100), unpainted, with child Ic (10,10 20×20)
 * - painted instance Ip (200,700 100×100) with nothing inside
 * - rotated rectangle Rot (500,500 100×100, 45°)
 * - unpainted frame E (600,0 100×100), empty
 * - unpainted frame T (800,0 100×100, 90°) with child Tc (0,0 20×20), which the turn puts at its top right
 */
function scene() {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]?.id as string
  const ids: Record<string, string> = {}
  const add = (name: string, type: SceneNodeType, parent: string, fields: NodeChanges): void => {
    ids[name] = graph.createNode(type, ids[parent] ?? parent, { name, ...fields }).id
  }
  const box = (x: number, y: number, width: number, height: number) => ({ x, y, width, height })
  add('F', 'FRAME', page, { ...box(0, 0, 200, 200), fills: paint })
  add('R', 'RECTANGLE', 'F', box(20, 20, 50, 50))
  add('Out', 'RECTANGLE', 'F', box(250, 0, 50, 50))
  add('C', 'FRAME', page, { ...box(300, 0, 100, 100), clipsContent: true })
  add('Spill', 'RECTANGLE', 'C', box(50, 0, 100, 100))
  add('L', 'FRAME', page, { ...box(0, 300, 100, 100), locked: true })
  add('Inside', 'RECTANGLE', 'L', box(10, 10, 20, 20))
  add('Lk', 'RECTANGLE', page, { ...box(150, 300, 50, 50), locked: true })
  add('H', 'FRAME', page, { ...box(0, 500, 100, 100), visible: false })
  add('Hc', 'RECTANGLE', 'H', box(0, 0, 100, 100))
  add('G', 'GROUP', page, box(300, 300, 100, 100))
  add('g1', 'RECTANGLE', 'G', box(0, 0, 20, 20))
  add('g2', 'RECTANGLE', 'G', box(80, 80, 20, 20))
  add('I', 'INSTANCE', page, box(0, 700, 100, 100))
  add('Ic', 'RECTANGLE', 'I', box(10, 10, 20, 20))
  add('Ip', 'INSTANCE', page, { ...box(200, 700, 100, 100), fills: paint })
  add('Rot', 'RECTANGLE', page, { ...box(500, 500, 100, 100), rotation: 45 })
  add('E', 'FRAME', page, box(600, 0, 100, 100))
  add('T', 'FRAME', page, { ...box(800, 0, 100, 100), rotation: 90 })
  add('Tc', 'RECTANGLE', 'T', box(0, 0, 20, 20))
  const name = (id: string | undefined): string | null => (id ? (graph.getNode(id)?.name ?? null) : null)
  return { graph, page, ids, name }
}

describe('hitTest and hitTestDeep', () => {
  it.each([
    ['a leaf inside a painted frame', 30, 30, 'R', 'R'],
    ['a painted frame between its children', 150, 150, 'F', 'F'],
    ['a child outside its unclipped parent', 260, 10, 'Out', 'Out'],
    ['a child inside its clipping parent', 360, 10, 'Spill', 'Spill'],
    ['not through the clipped-away part of a child', 420, 10, null, null],
    ['a child of a locked frame selects the frame', 15, 315, 'L', 'L'],
    ['a locked leaf is still hit', 160, 310, 'Lk', 'Lk'],
    ['a hidden frame hides its subtree', 50, 550, null, null],
    ['a group is hit between its children', 350, 350, 'G', 'G'],
    ['a group opens in a deep search', 305, 305, 'G', 'g1'],
    ['an instance is closed unless deep', 15, 715, 'I', 'Ic'],
    ['an unpainted instance is missed where nothing inside is hit', 90, 790, null, null],
    ['a painted instance is hit anywhere in its box', 290, 790, 'Ip', 'Ip'],
    ['a rotated node inside its turned box', 550, 550, 'Rot', 'Rot'],
    ['not at a corner of its unturned box outside the turned one', 503, 503, null, null],
    ['an unpainted empty frame lets the click through', 650, 50, null, null],
    ['a child of a turned frame where the turn puts it', 890, 10, 'Tc', 'Tc'],
    ['not where that child would lie unturned', 810, 10, null, null],
    ['edges count', 200, 200, 'F', 'F'],
  ])('%s', (_case, x, y, shallow, deep) => {
    const { graph, name } = scene()
    expect(name(hitTest(graph, x, y)?.id)).toBe(shallow)
    expect(name(hitTestDeep(graph, x, y)?.id)).toBe(deep)
  })

  it('follows nodes that move, turn or hide between calls', () => {
    const { graph, ids, name } = scene()
    expect(name(hitTest(graph, 30, 30)?.id)).toBe('R')
    graph.updateNode(ids.R as string, { x: 120 })
    expect(name(hitTest(graph, 30, 30)?.id)).toBe('F')
    expect(name(hitTest(graph, 130, 30)?.id)).toBe('R')
    graph.updateNodePreview(ids.F as string, { x: 1000 })
    expect(name(hitTest(graph, 1130, 30)?.id)).toBe('R')
    graph.updateNode(ids.Rot as string, { rotation: 0 })
    expect(name(hitTest(graph, 503, 503)?.id)).toBe('Rot')
    graph.updateNode(ids.Rot as string, { visible: false })
    expect(hitTest(graph, 503, 503)).toBeNull()
  })

  it('searches only the given scope', () => {
    const { graph, ids, name } = scene()
    expect(name(hitTest(graph, 30, 30, ids.F)?.id)).toBe('R')
    expect(hitTest(graph, 30, 30, ids.C)).toBeNull()
    expect(hitTest(graph, 30, 30, 'nope')).toBeNull()
  })

  it('skips internal nodes and is not hit through a mirrored parent at the wrong side', () => {
    const { graph, ids, name } = scene()
    graph.updateNode(ids.R as string, { internalOnly: true })
    expect(name(hitTest(graph, 30, 30)?.id)).toBe('F')
    graph.updateNode(ids.F as string, { flipX: true })
    graph.updateNode(ids.R as string, { internalOnly: false })
    expect(name(hitTest(graph, 30, 30)?.id)).toBe('F')
    expect(name(hitTest(graph, 160, 30)?.id)).toBe('R')
  })
})

describe('hitTestFrame', () => {
  function frames() {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]?.id as string
    const a = graph.createNode('FRAME', page, { x: 0, y: 0, width: 200, height: 200, name: 'A' })
    const b = graph.createNode('FRAME', page, { x: 100, y: 100, width: 200, height: 200, name: 'B' })
    const inner = graph.createNode('FRAME', b.id, { x: 10, y: 10, width: 50, height: 50, name: 'B1' })
    graph.createNode('RECTANGLE', b.id, { x: 0, y: 0, width: 300, height: 300, name: 'leaf' })
    return { graph, page, a, b, inner }
  }

  it.each([
    ['the later of two overlapping siblings', 190, 190, [], 'B'],
    ['its deepest frame child under the point', 115, 115, [], 'B1'],
    ['the earlier sibling where only it lies', 50, 50, [], 'A'],
    ['never an excluded subtree', 115, 115, ['B'], 'A'],
    ['nothing outside every frame', 500, 500, [], null],
  ])('%s', (_case, x, y, exclude, expected) => {
    const { graph, page, b } = frames()
    const excluded = new Set((exclude as string[]).map((name) => (name === 'B' ? b.id : name)))
    expect(hitTestFrame(graph, x, y, excluded, page)?.name ?? null).toBe(expected)
  })

  it('places boxes by the offsets down from a nested scope and never returns the scope', () => {
    const { graph, b } = frames()
    expect(hitTestFrame(graph, 115, 115, new Set(), b.id)?.name).toBe('B1')
    expect(hitTestFrame(graph, 250, 250, new Set(), b.id)).toBeNull()
  })
})
