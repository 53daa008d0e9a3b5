import { expect, test } from 'vitest'
import { SceneGraph } from '../../graph/tree/scene-graph'
import { FakeLayoutAdapter } from './fake-layout-adapter'
import { createFakeTextMeasurer } from './fake-text-measurer'

function column() {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const frame = graph.createNode('FRAME', page, {
    layoutMode: 'VERTICAL',
    primaryAxisSizing: 'HUG',
    counterAxisSizing: 'HUG',
    paddingTop: 10,
    paddingLeft: 5,
    paddingRight: 5,
    itemSpacing: 4,
  })
  const text = graph.createNode('TEXT', frame.id, { text: 'Hello', fontSize: 10, textAutoResize: 'WIDTH_AND_HEIGHT' })
  const box = graph.createNode('RECTANGLE', frame.id, { width: 20, height: 8 })
  return { graph, frame, text, box }
}

test('a hug column takes its measured text and its children stack with padding and spacing', () => {
  const { graph, frame, text, box } = column()
  const layout = new FakeLayoutAdapter()
  layout.setTextMeasurer(createFakeTextMeasurer())
  layout.computeAllLayouts(graph)
  expect(graph.getNode(text.id)).toMatchObject({ x: 5, y: 10, width: 30, height: 14 })
  expect(graph.getNode(box.id)).toMatchObject({ x: 5, y: 28 })
  expect(graph.getNode(frame.id)).toMatchObject({ width: 40, height: 36 })
  expect(layout.calls).toEqual([['computeAllLayouts', graph.rootId], ['computeNodeLayout', frame.id]])
})

test('layout writes count as layout results, and a second pass writes nothing', () => {
  const { graph } = column()
  const layout = new FakeLayoutAdapter()
  const during: boolean[] = []
  graph.onNodeEvents({ updated: () => during.push(graph.isApplyingLayout) })
  layout.computeAllLayouts(graph)
  expect(during.length).toBeGreaterThan(0)
  expect(during.every(Boolean)).toBe(true)
  during.length = 0
  layout.computeAllLayouts(graph)
  expect(during).toEqual([])
})
