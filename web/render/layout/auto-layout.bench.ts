import { bench, describe } from 'vitest'
import { reportRatio } from '../../model/graph/bench/measure'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { computeAllLayouts, computeNodeLayout } from './compute-layout'
import { Align, createYogaNode, Direction, Edge, FlexDirection, Gutter, type YogaNode } from './yoga'

const ROWS = 20
const CELLS = 9
const LEAVES = 10

/** A hug column of 20 hug rows of 9 hug cells of 10 rectangles: 2,001 nodes. */
function buildScene(): { graph: SceneGraph; rootId: string } {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const hug = { primaryAxisSizing: 'HUG', counterAxisSizing: 'HUG', itemSpacing: 4, paddingTop: 2, paddingLeft: 2, paddingRight: 2, paddingBottom: 2 } as const
  const root = graph.createNode('FRAME', page, { layoutMode: 'VERTICAL', ...hug })
  for (let r = 0; r < ROWS; r++) {
    const row = graph.createNode('FRAME', root.id, { layoutMode: 'HORIZONTAL', counterAxisAlign: 'CENTER', ...hug })
    for (let c = 0; c < CELLS; c++) {
      const cell = graph.createNode('FRAME', row.id, { layoutMode: 'VERTICAL', ...hug })
      for (let l = 0; l < LEAVES; l++) graph.createNode('RECTANGLE', cell.id, { width: 10 + l, height: 5 + c })
    }
  }
  return { graph, rootId: root.id }
}

function hugContainer(direction: FlexDirection): YogaNode {
  const node = createYogaNode()
  node.setFlexDirection(direction)
  node.setAlignItems(direction === FlexDirection.Row ? Align.Center : Align.FlexStart)
  node.setPadding(Edge.All, 2)
  node.setGap(Gutter.All, 4)
  return node
}

type Box = { left: number; top: number; width: number; height: number }

/** The same tree straight in the engine: build, calculate, read every box, free. */
function yogaByHand(): Box[] {
  const root = hugContainer(FlexDirection.Column)
  for (let r = 0; r < ROWS; r++) {
    const row = hugContainer(FlexDirection.Row)
    root.insertChild(row, r)
    for (let c = 0; c < CELLS; c++) {
      const cell = hugContainer(FlexDirection.Column)
      row.insertChild(cell, c)
      for (let l = 0; l < LEAVES; l++) {
        const leaf = createYogaNode()
        leaf.setWidth(10 + l)
        leaf.setHeight(5 + c)
        cell.insertChild(leaf, l)
      }
    }
  }
  root.calculateLayout(undefined, undefined, Direction.LTR)
  const boxes: Box[] = []
  const read = (node: YogaNode) => {
    boxes.push(node.getComputedLayout())
    for (let i = 0; i < node.getChildCount(); i++) read(node.getChild(i))
  }
  read(root)
  root.freeRecursive()
  return boxes
}

describe('auto layout of 2,000 nested nodes', () => {
  const { graph, rootId } = buildScene()
  const adapterOnce = () => computeNodeLayout(graph, rootId)
  const adapterAll = () => computeAllLayouts(graph, rootId)

  const floor = () => void yogaByHand()
  reportRatio('computeNodeLayout of a 2,001-node nested auto-layout tree', adapterOnce, 'yoga-layout by hand', floor)
  reportRatio('computeAllLayouts of the same tree (every frame, children first)', adapterAll, 'yoga-layout by hand', floor)

  bench('computeNodeLayout', adapterOnce, { time: 1000 })
  bench('yoga-layout by hand floor', floor, { time: 1000 })
})
