import { expect, it } from 'vitest'
import { headlessEditor } from '../../model/editor/test-support'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { buildFigFile } from './build-fig-file'
import { openFigArchive } from './open-fig-archive'
import { plainDecodeFig } from './test-support'

const round = (value: number) => Math.round(value * 100) / 100

/** What creating, preset frames, sections and text edits let a user change, per node of the first page. */
function drawn(graph: SceneGraph) {
  const page = graph.getPages()[0]!
  return graph.flattenTree(page.id).map(({ node, depth }: { node: SceneNode; depth: number }) => ({
    depth,
    type: node.type,
    name: node.name,
    box: [node.x, node.y, node.width, node.height],
    fills: node.fills.map((fill) => [fill.type, round(fill.color.r), round(fill.color.g), round(fill.color.b)]),
    strokes: node.strokes.map((stroke) => [stroke.weight, stroke.align, round(stroke.color.r)]),
    cornerRadius: node.cornerRadius,
    points: node.type === 'STAR' || node.type === 'POLYGON' ? [node.pointCount, round(node.starInnerRadius)] : null,
    text: node.type === 'TEXT' ? [node.text, node.textAutoResize] : null,
    sizing: node.type === 'FRAME' ? [node.primaryAxisSizing, node.counterAxisSizing] : null,
  }))
}

it('saves and reads back drawn shapes, a preset frame resized to another preset, a section and an edited text', async () => {
  const { core, graph } = headlessEditor({ getViewportSize: () => ({ width: 1000, height: 800 }) })
  const inside = core.shapes.createShape('STAR', 110, 110, 40, 40)
  core.shapes.createShape('POLYGON', 400, 400, 30, 30)
  const section = core.shapes.createShape('SECTION', 100, 100, 200, 200, undefined, 'Section 1')
  core.shapes.adoptNodesIntoSection(section)
  const frame = core.shapes.createFrameFromPreset({ name: 'iPhone 13 & 14', width: 390, height: 844 })
  core.shapes.createShape('TEXT', 10, 10, 100, 20, frame)
  core.shapes.resizeFrameToPreset(frame, { width: 360, height: 640 })
  const label = core.shapes.createShape('TEXT', 0, 0, 80, 20)
  core.updateNodeWithUndo(label, { text: 'Edited', textAutoResize: 'NONE' }, 'Edit text')

  const saved = drawn(graph)
  expect(saved.find((node) => node.name === 'iPhone 13 & 14')?.box).toEqual([305, -22, 360, 640])
  expect(graph.getNode(inside)?.parentId).toBe(section)
  const reopened = await openFigArchive(await buildFigFile(graph))
  expect(drawn(reopened)).toEqual(saved)
})

it.each([
  ['UNION', 'UNION'],
  ['SUBTRACT', 'SUBTRACT'],
  ['INTERSECT', 'INTERSECT'],
  ['EXCLUDE', 'XOR'],
] as const)('a %s boolean is saved as %s and read back as it was', async (operation, written) => {
  const { graph } = headlessEditor()
  const page = graph.getPages()[0]!.id
  const node = graph.createNode('BOOLEAN_OPERATION', page, { name: 'Combined', width: 60, height: 60, booleanOperation: operation })
  graph.createNode('RECTANGLE', node.id, { width: 40, height: 40 })
  graph.createNode('ELLIPSE', node.id, { x: 20, y: 20, width: 40, height: 40 })
  const bytes = await buildFigFile(graph)
  expect(plainDecodeFig(bytes).find((change) => change.name === 'Combined')).toMatchObject({ type: 'BOOLEAN_OPERATION', booleanOperation: written })
  const reopened = await openFigArchive(bytes)
  expect([...reopened.getAllNodes()].find((each) => each.name === 'Combined')).toMatchObject({ booleanOperation: operation })
})

it.each([
  ['an automatic line height', null],
  ['a line height of 20 px', 20],
])('a text with %s keeps it once saved and reopened', async (_name, lineHeight) => {
  const { graph } = headlessEditor()
  graph.createNode('TEXT', graph.getPages()[0]!.id, { name: 'Lines', text: 'Two\nlines', fontSize: 14, lineHeight, width: 40, height: 34 })
  const reopened = await openFigArchive(await buildFigFile(graph))
  expect([...reopened.getAllNodes()].find((node) => node.name === 'Lines')).toMatchObject({ lineHeight })
})
