import { afterEach, expect, test } from 'vitest'
import { createNodeSource } from '../../model/graph/nodes/create-node'
import type { NodeChanges } from '../../model/graph/nodes/node-types'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { computeAllLayouts } from './compute-layout'
import { setTextMeasurer } from './text-measurer-slot'

afterEach(() => setTextMeasurer(undefined))

const fromFile = (fields: NodeChanges): NodeChanges => ({ ...fields, source: { ...createNodeSource(), format: 'fig' } })

function instanceText(measuredWidth: number, textAutoResize: 'WIDTH_AND_HEIGHT' | 'HEIGHT' = 'WIDTH_AND_HEIGHT') {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const component = graph.createNode('COMPONENT', page, fromFile({}))
  const source = graph.createNode('TEXT', component.id, fromFile({ text: 'Label', textAutoResize, width: 100, height: 20 }))
  const frame = graph.createNode('FRAME', page, { layoutMode: 'VERTICAL', primaryAxisSizing: 'HUG', counterAxisSizing: 'HUG', paddingLeft: 8, paddingRight: 8 })
  const text = graph.createNode('TEXT', frame.id, {
    text: 'Label',
    textAutoResize,
    layoutAlignSelf: 'STRETCH',
    componentId: source.id,
    width: 100,
    height: 20,
    derivedLayout: { width: 100, height: 20 },
  })
  setTextMeasurer((_node, maxWidth) => ({ width: maxWidth ?? measuredWidth, height: 20 }))
  computeAllLayouts(graph)
  return { text: graph.getNode(text.id)!, frame: graph.getNode(frame.id)! }
}

test.each([
  ['a copied text measured 10 px narrower shrinks, and its hug frame with it', 90, 'WIDTH_AND_HEIGHT', 90],
  ['a difference under 1.5 px is left', 99, 'WIDTH_AND_HEIGHT', 100],
  ['a wrapping text shrinks by at most 8 px', 90, 'HEIGHT', 100],
  ['a wrapping text within 8 px shrinks', 95, 'HEIGHT', 95],
] as const)('%s', (_name, measured, autoResize, width) => {
  const { text, frame } = instanceText(measured, autoResize)
  expect(text.width).toBe(width)
  expect(text.derivedLayout).toMatchObject({ width })
  expect(frame.width).toBe(width + 16)
})
