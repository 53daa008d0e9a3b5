import { afterEach, describe, expect, test } from 'vitest'
import { createNodeSource } from '../../model/graph/nodes/create-node'
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { computeAllLayouts, computeNodeLayout } from './compute-layout'
import { estimateTextSize } from './estimate-text-size'
import { getTextMeasurer, setTextMeasurer, withTextMeasurer } from './text-measurer-slot'

afterEach(() => setTextMeasurer(undefined))

function setup() {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const add = (type: SceneNode['type'], parent: string, fields: NodeChanges = {}) => graph.createNode(type, parent, fields)
  const get = (id: string) => graph.getNode(id)!
  return { graph, page, add, get }
}

const imported = (fields: NodeChanges = {}): NodeChanges => ({ ...fields, source: { ...createNodeSource(), format: 'fig' } })
const row = (fields: NodeChanges = {}): NodeChanges => ({ layoutMode: 'HORIZONTAL', primaryAxisSizing: 'FIXED', counterAxisSizing: 'FIXED', ...fields })

describe('flex frames', () => {
  test('a HUG frame takes its children, padding and spacing; children stack along the main axis', () => {
    const { add, get, graph, page } = setup()
    const frame = add('FRAME', page, { layoutMode: 'VERTICAL', primaryAxisSizing: 'HUG', counterAxisSizing: 'HUG', paddingTop: 10, paddingBottom: 6, paddingLeft: 4, paddingRight: 4, itemSpacing: 8 })
    const a = add('RECTANGLE', frame.id, { width: 30, height: 20 })
    const b = add('RECTANGLE', frame.id, { width: 50, height: 10 })
    computeAllLayouts(graph)
    expect(get(frame.id)).toMatchObject({ width: 58, height: 54 })
    expect(get(a.id)).toMatchObject({ x: 4, y: 10 })
    expect(get(b.id)).toMatchObject({ x: 4, y: 38 })
  })

  test('SPACE_BETWEEN spreads children to the ends and ignores the item spacing', () => {
    const { add, get, graph, page } = setup()
    const frame = add('FRAME', page, row({ width: 200, height: 40, primaryAxisAlign: 'SPACE_BETWEEN', counterAxisAlign: 'CENTER', itemSpacing: 500, paddingLeft: 10, paddingRight: 10 }))
    const ids = [20, 30, 40].map((width) => add('RECTANGLE', frame.id, { width, height: 10 }).id)
    computeNodeLayout(graph, frame.id)
    expect(ids.map((id) => get(id).x)).toEqual([10, 10 + 20 + 45, 190 - 40])
    expect(ids.map((id) => get(id).y)).toEqual([15, 15, 15])
    expect(get(frame.id).width).toBe(200)
  })

  test('a hug frame nested in a hug frame grows with its children in one pass', () => {
    const { add, get, graph, page } = setup()
    const outer = add('FRAME', page, { layoutMode: 'HORIZONTAL', primaryAxisSizing: 'HUG', counterAxisSizing: 'HUG', paddingLeft: 5, paddingRight: 5 })
    const inner = add('FRAME', outer.id, { layoutMode: 'HORIZONTAL', primaryAxisSizing: 'HUG', counterAxisSizing: 'HUG', itemSpacing: 10, width: 1, height: 1 })
    add('RECTANGLE', inner.id, { width: 40, height: 30 })
    add('RECTANGLE', inner.id, { width: 60, height: 10 })
    computeAllLayouts(graph)
    expect(get(inner.id)).toMatchObject({ x: 5, width: 110, height: 30 })
    expect(get(outer.id)).toMatchObject({ width: 120, height: 30 })
  })

  test('FILL and grow share the free space; STRETCH children span the cross axis', () => {
    const { add, get, graph, page } = setup()
    const frame = add('FRAME', page, row({ width: 300, height: 50, itemSpacing: 10 }))
    const fixed = add('RECTANGLE', frame.id, { width: 80, height: 20 })
    const grow = add('FRAME', frame.id, { layoutMode: 'VERTICAL', primaryAxisSizing: 'FILL', counterAxisSizing: 'FILL', width: 1, height: 1 })
    const growTwice = add('RECTANGLE', frame.id, { width: 1, height: 20, layoutGrow: 2 })
    computeNodeLayout(graph, frame.id)
    expect(get(fixed.id)).toMatchObject({ x: 0, width: 80 })
    expect(get(grow.id)).toMatchObject({ x: 90, height: 50 })
    expect(get(grow.id).width).toBeCloseTo(200 / 3, 4)
    expect(get(growTwice.id).width).toBeCloseTo(400 / 3, 4)
  })

  test('absolute and invisible children are neither moved nor resized', () => {
    const { add, get, graph, page } = setup()
    const frame = add('FRAME', page, { layoutMode: 'VERTICAL', primaryAxisSizing: 'HUG', counterAxisSizing: 'HUG' })
    const absolute = add('RECTANGLE', frame.id, { layoutPositioning: 'ABSOLUTE', x: 70, y: 80, width: 5, height: 6 })
    const hidden = add('RECTANGLE', frame.id, { visible: false, x: 3, y: 4, width: 500, height: 500 })
    add('RECTANGLE', frame.id, { width: 10, height: 10 })
    computeAllLayouts(graph)
    expect(get(absolute.id)).toMatchObject({ x: 70, y: 80, width: 5, height: 6 })
    expect(get(hidden.id)).toMatchObject({ x: 3, y: 4, width: 500, height: 500 })
    expect(get(frame.id)).toMatchObject({ width: 10, height: 10 })
  })

  test('right-to-left frames place their first child at the right', () => {
    const { add, get, graph, page } = setup()
    const frame = add('FRAME', page, row({ width: 100, height: 10, layoutDirection: 'RTL' }))
    const first = add('RECTANGLE', frame.id, { width: 30, height: 10 })
    computeNodeLayout(graph, frame.id)
    expect(get(first.id).x).toBe(70)
  })
})

describe('imported frames', () => {
  test('an imported child rotated by 5° keeps its position, an upright one takes its derived position', () => {
    const { add, get, graph, page } = setup()
    const frame = add('FRAME', page, row({ width: 300, height: 100 }))
    const rotated = add('RECTANGLE', frame.id, imported({ x: 123, y: 45, width: 40, height: 40, rotation: 5 }))
    const upright = add('RECTANGLE', frame.id, imported({ x: 0, y: 0, width: 40, height: 40, derivedLayout: { x: 77, y: 8, width: 40, height: 40 } }))
    computeNodeLayout(graph, frame.id)
    expect(get(rotated.id)).toMatchObject({ x: 123, y: 45 })
    expect(get(upright.id)).toMatchObject({ x: 77, y: 8 })
  })

  test('an imported frame inside an imported parent keeps its box; an imported instance is not laid out', () => {
    const { add, get, graph, page } = setup()
    const parent = add('FRAME', page, imported(row({ width: 300, height: 100 })))
    const child = add('FRAME', parent.id, imported({ x: 9, y: 9, width: 12, height: 13 }))
    const instance = add('INSTANCE', page, imported({ layoutMode: 'VERTICAL', primaryAxisSizing: 'HUG', counterAxisSizing: 'HUG', width: 77, height: 66 }))
    add('RECTANGLE', instance.id, { width: 10, height: 10 })
    computeAllLayouts(graph)
    expect(get(child.id)).toMatchObject({ x: 9, y: 9, width: 12, height: 13 })
    expect(get(instance.id)).toMatchObject({ width: 77, height: 66 })
  })
})

describe('grid frames', () => {
  test('children go into fraction and fixed columns at the right x, spans and explicit cells included', () => {
    const { add, get, graph, page } = setup()
    const grid = add('FRAME', page, {
      layoutMode: 'GRID',
      width: 340,
      height: 0,
      paddingLeft: 10,
      paddingRight: 10,
      gridColumnGap: 10,
      gridRowGap: 5,
      gridTemplateColumns: [
        { sizing: 'FIXED', value: 100 },
        { sizing: 'FR', value: 1 },
        { sizing: 'FR', value: 1 },
      ],
    })
    const cell = (fields: NodeChanges = {}) => add('RECTANGLE', grid.id, { width: 20, height: 20, ...fields }).id
    const a = cell()
    const b = cell({ layoutAlignSelf: 'STRETCH' })
    const c = cell()
    const wide = add('FRAME', grid.id, { layoutMode: 'VERTICAL', width: 20, height: 20, gridPosition: { column: 2, row: 0, columnSpan: 2, rowSpan: 1 } }).id
    const pinned = cell({ gridPosition: { column: 1, row: 3, columnSpan: 1, rowSpan: 1 }, height: 40 })
    computeNodeLayout(graph, grid.id)
    expect([a, b, c].map((id) => get(id).x)).toEqual([10, 120, 230])
    expect(get(b).width).toBe(100)
    expect(get(wide)).toMatchObject({ x: 120, y: 25, width: 210 })
    expect(get(pinned)).toMatchObject({ x: 10, y: 50 })
    expect(get(grid.id).height).toBe(90)
  })

  test('a grid in a vertical auto-layout frame is as tall as its rows', () => {
    const { add, get, graph, page } = setup()
    const column = add('FRAME', page, { layoutMode: 'VERTICAL', primaryAxisSizing: 'HUG', counterAxisSizing: 'FIXED', width: 200 })
    const grid = add('FRAME', column.id, { layoutMode: 'GRID', width: 200, height: 0, gridTemplateColumns: [{ sizing: 'FR', value: 1 }, { sizing: 'FR', value: 1 }], gridRowGap: 4 })
    for (let i = 0; i < 3; i++) add('RECTANGLE', grid.id, { width: 10, height: 30 })
    computeAllLayouts(graph)
    expect(get(grid.id).height).toBe(64)
    expect(get(column.id).height).toBe(64)
  })
})

describe('text in auto layout', () => {
  test('three characters at 10 px without fonts estimate to 18 × 14', () => {
    const { add, page } = setup()
    expect(estimateTextSize(add('TEXT', page, { text: 'abc', fontSize: 10, fontFamily: 'No Such Family' }))).toEqual({ width: 18, height: 14 })
  })

  test.each([
    ['two lines', 'abc\nabcdef', undefined, { width: 36, height: 28 }],
    ['an empty last line', 'abc\n', undefined, { width: 18, height: 28 }],
    ['two lines, the long one wrapped at 24', 'abc\nabcdef', 24, { width: 24, height: 42 }],
  ])('a line break starts a line in the estimate: %s', (_name, text, maxWidth, size) => {
    const { add, page } = setup()
    expect(estimateTextSize(add('TEXT', page, { text, fontSize: 10, fontFamily: 'No Such Family' }), maxWidth)).toEqual(size)
  })

  test.each([
    ['a stored 100 × 100 text without a measurer is estimated', 'WIDTH_AND_HEIGHT', { width: 100, height: 100 }, undefined, { width: 18, height: 14 }],
    ['a TRUNCATE text keeps its size', 'TRUNCATE', { width: 33, height: 44 }, 'measured', { width: 33, height: 44 }],
    ['a measured text takes the measurer size', 'WIDTH_AND_HEIGHT', { width: 5, height: 5 }, 'measured', { width: 61, height: 17 }],
  ] as const)('%s', (_name, textAutoResize, size, measured, expected) => {
    const { add, get, graph, page } = setup()
    const frame = add('FRAME', page, { layoutMode: 'VERTICAL', primaryAxisSizing: 'HUG', counterAxisSizing: 'HUG' })
    const text = add('TEXT', frame.id, { text: 'abc', fontSize: 10, fontFamily: 'No Such Family', textAutoResize, ...size })
    if (measured) setTextMeasurer(() => ({ width: 61, height: 17 }))
    computeAllLayouts(graph)
    expect(get(text.id)).toMatchObject(expected)
    expect(get(frame.id)).toMatchObject(expected)
  })

  test('a HEIGHT text wraps at its width and a throwing measurer falls back to the estimate', () => {
    const { add, get, graph, page } = setup()
    const frame = add('FRAME', page, { layoutMode: 'VERTICAL', primaryAxisSizing: 'HUG', counterAxisSizing: 'HUG' })
    const wrapped = add('TEXT', frame.id, { text: 'x'.repeat(10), fontSize: 10, fontFamily: 'No Such Family', textAutoResize: 'HEIGHT', width: 30, height: 1 })
    const broken = add('TEXT', frame.id, { text: 'boom', fontSize: 10, fontFamily: 'No Such Family', textAutoResize: 'WIDTH_AND_HEIGHT' })
    setTextMeasurer((node, maxWidth) => {
      if (node.id === broken.id) throw new Error('no fonts')
      return estimateTextSize(node, maxWidth)
    })
    computeAllLayouts(graph)
    expect(get(wrapped.id)).toMatchObject({ width: 30, height: 28 })
    expect(get(broken.id)).toMatchObject({ width: 24, height: 14 })
  })
})

test('the measurer slot is restored after the work fails', () => {
  const outer = () => ({ width: 1, height: 1 })
  setTextMeasurer(outer)
  expect(() =>
    withTextMeasurer(
      () => ({ width: 2, height: 2 }),
      () => {
        throw new Error('draw failed')
      },
    ),
  ).toThrow('draw failed')
  expect(getTextMeasurer()).toBe(outer)
})

test('missing and NONE frames are left alone and a second pass writes nothing', () => {
  const { add, graph, page } = setup()
  const frame = add('FRAME', page, { layoutMode: 'VERTICAL', primaryAxisSizing: 'HUG', counterAxisSizing: 'HUG' })
  add('RECTANGLE', frame.id, { width: 10, height: 10 })
  const plain = add('FRAME', page, { width: 5, height: 5 })
  computeNodeLayout(graph, 'no-such-node')
  computeNodeLayout(graph, plain.id)
  computeAllLayouts(graph)
  const updates: string[] = []
  graph.onNodeEvents({ updated: (node) => updates.push(String(node)) })
  computeAllLayouts(graph)
  expect(updates).toEqual([])
})

test('a damaged tree holding a frame inside itself is laid out without looping', () => {
  const { add, get, graph, page } = setup()
  const outer = add('FRAME', page, { layoutMode: 'VERTICAL', primaryAxisSizing: 'HUG', counterAxisSizing: 'HUG' })
  const inner = add('FRAME', outer.id, { layoutMode: 'GRID', width: 50, height: 0 })
  add('RECTANGLE', inner.id, { width: 10, height: 10 })
  get(inner.id).childIds.push(outer.id)
  computeAllLayouts(graph)
  expect(get(outer.id).width).toBe(50)
})
