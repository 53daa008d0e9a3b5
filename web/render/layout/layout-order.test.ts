// computeAllLayouts leaves out the runs of nested frames that cannot change anything; on random trees it must end
// exactly where laying out every frame on its own, children first, ends.
import { afterEach, describe, expect, test } from 'vitest'
import { seededRandom } from '../../model/graph/bench/measure'
import { createNodeSource } from '../../model/graph/nodes/create-node'
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { computeAllLayouts, computeNodeLayout } from './compute-layout'
import { layoutOrder } from './layout-order'
import { setTextMeasurer } from './text-measurer-slot'

afterEach(() => setTextMeasurer(undefined))

type Random = () => number

const pick = <T,>(random: Random, values: readonly T[]): T => values[Math.floor(random() * values.length)]!
/** Mostly whole sizes, sometimes fractional or tiny ones that padding and limits change. */
const size = (random: Random): number => pick(random, [0, 1, 7.3, 10, 24, 40, 55.55, 100, 200.1])

function maybe<T>(random: Random, chance: number, value: () => T): T | undefined {
  return random() < chance ? value() : undefined
}

function leafFields(random: Random): NodeChanges {
  return {
    width: size(random),
    height: size(random),
    layoutGrow: pick(random, [0, 0, 0, 1, 2]),
    layoutAlignSelf: pick(random, ['AUTO', 'AUTO', 'STRETCH', 'CENTER'] as const),
    layoutPositioning: random() < 0.05 ? 'ABSOLUTE' : 'AUTO',
    visible: random() > 0.05,
    minWidth: maybe(random, 0.1, () => size(random)) ?? null,
    maxHeight: maybe(random, 0.1, () => size(random)) ?? null,
    ...(random() < 0.05 ? { source: { ...createNodeSource(), format: 'fig' as const }, derivedLayout: { x: 3, y: 4, width: size(random), height: size(random) } } : {}),
  }
}

function frameFields(random: Random): NodeChanges {
  const padding = pick(random, [0, 2, 8, 30])
  return {
    ...leafFields(random),
    layoutMode: pick(random, ['HORIZONTAL', 'VERTICAL', 'HORIZONTAL', 'VERTICAL', 'NONE', 'GRID'] as const),
    primaryAxisSizing: pick(random, ['HUG', 'FIXED', 'FILL'] as const),
    counterAxisSizing: pick(random, ['HUG', 'FIXED', 'FILL'] as const),
    counterAxisAlign: pick(random, ['MIN', 'CENTER', 'STRETCH'] as const),
    primaryAxisAlign: pick(random, ['MIN', 'SPACE_BETWEEN'] as const),
    layoutWrap: random() < 0.15 ? 'WRAP' : 'NO_WRAP',
    itemSpacing: pick(random, [0, 4, 10]),
    paddingLeft: padding,
    paddingRight: padding,
    paddingTop: pick(random, [0, 5]),
    paddingBottom: pick(random, [0, 5]),
    gridTemplateColumns: [{ sizing: 'FR', value: 1 }],
  }
}

function fill(graph: SceneGraph, random: Random, parentId: string, depth: number): void {
  const count = 1 + Math.floor(random() * 4)
  for (let i = 0; i < count; i++) {
    const kind = random()
    if (depth > 0 && kind < 0.45) fill(graph, random, graph.createNode('FRAME', parentId, frameFields(random)).id, depth - 1)
    else if (kind < 0.7) graph.createNode('TEXT', parentId, { ...leafFields(random), text: 'x'.repeat(1 + Math.floor(random() * 30)), textAutoResize: pick(random, ['WIDTH_AND_HEIGHT', 'HEIGHT', 'NONE'] as const) })
    else graph.createNode('RECTANGLE', parentId, leafFields(random))
  }
}

function randomScene(graph: SceneGraph, seed: number): void {
  const random = seededRandom(seed)
  const page = graph.getPages()[0]!.id
  const root = graph.createNode('FRAME', page, { ...frameFields(random), layoutMode: 'VERTICAL', visible: true, layoutPositioning: 'AUTO' })
  fill(graph, random, root.id, 4)
}

/** Laying out every frame on its own, children first: the result the skipped runs must not change. */
function everyFrameOnItsOwn(graph: SceneGraph, node: SceneNode): void {
  for (const child of graph.getChildren(node.id)) everyFrameOnItsOwn(graph, child)
  const importedInstance = node.type === 'INSTANCE' && node.source?.format === 'fig'
  if (node.layoutMode !== 'NONE' && !importedInstance) computeNodeLayout(graph, node.id)
}

const boxes = (graph: SceneGraph) => graph.flattenTree().map(({ node }) => [node.x, node.y, node.width, node.height])

/** Wraps at the width it is given; reads nothing of the node's own size. */
const measurer = (node: SceneNode, maxWidth?: number) => {
  const width = (node.text?.length ?? 0) * 7
  const lines = maxWidth && maxWidth > 0 ? Math.ceil(width / maxWidth) : 1
  return { width: lines > 1 ? maxWidth! : width, height: lines * 12 }
}

function expectSameEnd(build: (graph: SceneGraph) => void, label?: string): void {
  const [expected, actual] = [new SceneGraph(), new SceneGraph()]
  build(expected)
  everyFrameOnItsOwn(expected, expected.getNode(expected.rootId)!)
  build(actual)
  computeAllLayouts(actual)
  expect(boxes(actual), label).toEqual(boxes(expected))
}

describe.each([
  ['estimated texts', undefined],
  ['measured texts', measurer],
])('random nested trees with %s', (_name, installed) => {
  test('end where laying out every frame on its own ends', () => {
    setTextMeasurer(installed)
    for (let seed = 1; seed <= 300; seed++) expectSameEnd((graph) => randomScene(graph, seed), `seed ${seed}`)
  })
})

const fig = { source: { ...createNodeSource(), format: 'fig' as const } }

test.each([
  [
    'a derived text sums the size its nested sibling frame gave itself',
    (graph: SceneGraph, page: string) => {
      const row = graph.createNode('FRAME', page, { layoutMode: 'HORIZONTAL', primaryAxisSizing: 'FIXED', counterAxisSizing: 'FIXED', width: 300, height: 60 })
      // Wraps into two columns only when stretched to the row's height: its own run makes it 50 wide, the row 100.
      const column = graph.createNode('FRAME', row.id, { layoutMode: 'VERTICAL', layoutWrap: 'WRAP', primaryAxisSizing: 'FILL', counterAxisSizing: 'HUG', width: 30 })
      for (let i = 0; i < 3; i++) graph.createNode('RECTANGLE', column.id, { width: 50, height: 30 })
      graph.createNode('TEXT', row.id, { ...fig, text: 'abc', textAutoResize: 'NONE', layoutGrow: 1, width: 250, height: 20, derivedLayout: { width: 250, height: 20 } })
    },
  ],
  [
    'a grid lays its frames out again inside a nested frame\'s run',
    (graph: SceneGraph, page: string) => {
      const hug = { primaryAxisSizing: 'HUG', counterAxisSizing: 'HUG' } as const
      const outer = graph.createNode('FRAME', page, { layoutMode: 'VERTICAL', ...hug })
      const inner = graph.createNode('FRAME', outer.id, { layoutMode: 'VERTICAL', ...hug })
      const grid = graph.createNode('FRAME', inner.id, { layoutMode: 'GRID', width: 100, height: 0, gridTemplateColumns: [{ sizing: 'FR', value: 1 }] })
      // The text grows from the width it holds, so every run of the row widens it.
      const row = graph.createNode('FRAME', grid.id, { layoutMode: 'HORIZONTAL', primaryAxisSizing: 'FIXED', counterAxisSizing: 'FIXED', width: 100, height: 20 })
      graph.createNode('RECTANGLE', row.id, { layoutGrow: 1, height: 10 })
      graph.createNode('TEXT', row.id, { text: 'abc', textAutoResize: 'HEIGHT', layoutGrow: 1, width: 20 })
    },
  ],
])('%s', (_name, build) => {
  setTextMeasurer(measurer)
  expectSameEnd((graph) => build(graph, graph.getPages()[0]!.id))
})

describe('layoutOrder', () => {
  function nested(innerFields: NodeChanges = {}) {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!.id
    const hug = { primaryAxisSizing: 'HUG', counterAxisSizing: 'HUG' } as const
    const outer = graph.createNode('FRAME', page, { layoutMode: 'VERTICAL', ...hug })
    const inner = graph.createNode('FRAME', outer.id, { layoutMode: 'HORIZONTAL', ...hug, ...innerFields })
    graph.createNode('RECTANGLE', inner.id, { width: 10, height: 10 })
    return { graph, outer: outer.id, inner: inner.id }
  }

  test.each([
    ['a settled nested frame is left to its parent', {}, ['outer']],
    ['a nested frame narrower than its padding runs first', { width: 10, paddingLeft: 8, paddingRight: 8 }, ['inner', 'outer']],
    ['an absolute nested frame runs on its own', { layoutPositioning: 'ABSOLUTE' }, ['inner', 'outer']],
    ['a nested frame outside its limits runs first', { width: 10, minWidth: 12 }, ['inner', 'outer']],
  ] as const)('%s', (_name, innerFields, expected) => {
    const { graph, outer, inner } = nested(innerFields)
    const names = { [outer]: 'outer', [inner]: 'inner' }
    expect(layoutOrder(graph, graph.rootId, false).map((id) => names[id])).toEqual(expected)
  })
})
