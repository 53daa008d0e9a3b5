import { describe, expect, it, test } from 'vitest'
import type { NodeChanges, SceneNode } from '../../graph/nodes/node-types'
import { commandsBlobToPathText } from '../../graph/geometry/commands-blob'
import type { EditorCore } from '../editor-core'
import { columnWithText, headlessEditor } from '../test-support'

describe('updates of a text in an auto-layout frame', () => {
  function laidOut() {
    const setup = headlessEditor()
    const { frame, text } = columnWithText(setup.graph, setup.page.id)
    setup.layout.computeAllLayouts(setup.graph)
    return { ...setup, frame, text }
  }

  it('a new font size resizes the text and the frame in one step, and undo restores both', () => {
    const { core, graph, frame, text } = laidOut()
    graph.updateNode(text.id, { derivedLayout: { width: 30, height: 14 } })
    const before = { text: { ...graph.getNode(text.id) }, frame: { ...graph.getNode(frame.id) } }
    expect(before.text).toMatchObject({ width: 30, height: 14 })
    expect(before.frame).toMatchObject({ width: 46, height: 34 })

    core.updateNodeWithUndo(text.id, { fontSize: 20 }, 'Change font size')
    expect(graph.getNode(text.id)).toMatchObject({ fontSize: 20, width: 60, height: 28, derivedLayout: null })
    expect(graph.getNode(frame.id)).toMatchObject({ width: 76, height: 48 })
    expect(core.undo.undoStack.map((entry) => entry.label)).toEqual(['Change font size'])

    core.undo.undo()
    expect(graph.getNode(text.id)).toMatchObject({ fontSize: 10, width: 30, height: 14, derivedLayout: { width: 30, height: 14 } })
    expect(graph.getNode(frame.id)).toMatchObject({ width: 46, height: 34 })
    core.undo.redo()
    expect(graph.getNode(frame.id)).toMatchObject({ width: 76, height: 48 })
  })

  test.each([
    ['lineHeight changes only the height', { lineHeight: 30 }, { width: 30, height: 30 }],
    ['a longer text changes the width', { text: 'Hello world' }, { width: 66, height: 14 }],
    ['a fill changes no size', { fills: [] }, { width: 30, height: 14 }],
  ])('%s', (_name, changes: NodeChanges, size) => {
    const { core, graph, text } = laidOut()
    core.updateNodeWithUndo(text.id, changes)
    expect(graph.getNode(text.id)).toMatchObject(size)
  })

  it('a text of fixed size keeps its size; a text that grows in height wraps at its width', () => {
    const { core, graph, text } = laidOut()
    core.updateNode(text.id, { textAutoResize: 'NONE', width: 30, height: 14 })
    core.updateNodeWithUndo(text.id, { text: 'Hello world' })
    expect(graph.getNode(text.id)).toMatchObject({ width: 30, height: 14 })
    core.updateNodeWithUndo(text.id, { textAutoResize: 'HEIGHT' })
    expect(graph.getNode(text.id)).toMatchObject({ width: 30, height: 42 })
  })

  it('the measurer a renderer registers wins over the estimate', () => {
    const { core, graph, text } = laidOut()
    core.layout.setTextMeasurer(() => ({ width: 111, height: 22 }))
    core.updateNodeWithUndo(text.id, { fontSize: 12 })
    expect(graph.getNode(text.id)).toMatchObject({ width: 111, height: 22 })
  })
})

describe('style links', () => {
  test.each([
    ['fills drop the fill style', { fills: [] }, { fillStyleId: null }],
    ['fills with their style id keep it', { fills: [], fillStyleId: 'S:2' }, { fillStyleId: 'S:2' }],
    ['a font size drops the text style', { fontSize: 30 }, { textStyleId: null }],
  ])('%s, and undo brings the link back', (_name, changes: NodeChanges, expected) => {
    const { core, graph, page } = headlessEditor()
    const node = graph.createNode('TEXT', page.id, { text: 'A', fillStyleId: 'S:1', textStyleId: 'T:1' })
    core.updateNodeWithUndo(node.id, changes)
    expect(graph.getNode(node.id)).toMatchObject(expected)
    core.undo.undo()
    expect(graph.getNode(node.id)).toMatchObject({ fillStyleId: 'S:1', textStyleId: 'T:1' })
  })
})

it('a blank text on a path loses its placed glyphs and outlines', () => {
  const { core, graph, page } = headlessEditor()
  const node = graph.createNode('TEXT', page.id, {
    text: 'Around',
    textPathBox: { x: 0, y: 0, width: 100, height: 100 },
    strokeGeometry: [{ windingRule: 'NONZERO', commandsBlob: new Uint8Array([1]) }] as never,
  })
  core.updateNodeWithUndo(node.id, { text: '   ' })
  expect(graph.getNode(node.id)).toMatchObject({ text: '   ', derivedTextGlyphs: null, strokeGeometry: [] })
})

describe('a uniform corner radius', () => {
  const radii = (node: SceneNode) => [node.cornerRadius, node.topLeftRadius, node.topRightRadius, node.bottomRightRadius, node.bottomLeftRadius]
  const rectangle = () => {
    const setup = headlessEditor()
    const node = setup.graph.createNode('RECTANGLE', setup.page.id, { cornerRadius: 12, topLeftRadius: 12, topRightRadius: 12, bottomRightRadius: 12, bottomLeftRadius: 12 })
    return { ...setup, node }
  }

  test.each([
    ['in one step', (core: EditorCore, id: string) => core.updateNodeWithUndo(id, { cornerRadius: 20 })],
    ['live, then committed', (core: EditorCore, id: string) => {
      core.updateNode(id, { cornerRadius: 20 })
      core.commitNodeUpdate(id, { cornerRadius: 12 })
    }],
  ])('set %s, is every corner\'s, and undo brings every corner back', (_name, edit) => {
    const { core, graph, node } = rectangle()
    edit(core, node.id)
    expect(radii(graph.getNode(node.id)!)).toEqual([20, 20, 20, 20, 20])
    core.undo.undo()
    expect(radii(graph.getNode(node.id)!)).toEqual([12, 12, 12, 12, 12])
  })

  it('leaves independent corners, and corners the change gives, as they are', () => {
    const { core, graph, node } = rectangle()
    core.updateNodeWithUndo(node.id, { cornerRadius: 20, topLeftRadius: 4 })
    expect(radii(graph.getNode(node.id)!)).toEqual([20, 4, 20, 20, 20])
    core.updateNodeWithUndo(node.id, { independentCorners: true, topRightRadius: 8 })
    core.updateNodeWithUndo(node.id, { cornerRadius: 30 })
    expect(radii(graph.getNode(node.id)!)).toEqual([30, 4, 8, 20, 20])
  })
})

describe('what records nothing', () => {
  test.each([
    ['an unknown node', () => ['missing', { x: 1 }] as const],
    ['no changes', (id: string) => [id, {}] as const],
    ['only structural keys', (id: string) => [id, { id: 'other', parentId: null, childIds: [] }] as const],
    ['changes that are not a record', (id: string) => [id, null as unknown as NodeChanges] as const],
  ])('%s', (_name, args) => {
    const { core, graph, page } = headlessEditor()
    const node = graph.createNode('RECTANGLE', page.id)
    const [id, changes] = args(node.id)
    core.updateNodeWithUndo(id, changes as NodeChanges)
    expect(core.undo.canUndo).toBe(false)
    expect(graph.getNode(node.id)?.parentId).toBe(page.id)
  })
})

it('updateNode writes and lays out without a history entry', () => {
  const { core, graph, page } = headlessEditor()
  const { frame, text } = columnWithText(graph, page.id)
  core.updateNode(text.id, { fontSize: 20 })
  expect(graph.getNode(frame.id)).toMatchObject({ width: 76, height: 48 })
  expect(core.undo.canUndo).toBe(false)
})

describe('a size typed for a vector', () => {
  /** M0 0 L100 50 as an encoded outline. */
  const outline = () => {
    const blob = new Uint8Array(1 + 8 + 1 + 8)
    const view = new DataView(blob.buffer)
    blob[0] = 1
    blob[9] = 2
    view.setFloat32(10, 100, true)
    view.setFloat32(14, 50, true)
    return [{ windingRule: 'NONZERO' as const, commandsBlob: blob }]
  }
  const vector = () => {
    const setup = headlessEditor()
    const network = { vertices: [{ x: 0, y: 0 }, { x: 100, y: 50 }], segments: [{ start: 0, end: 1, tangentStart: { x: 0, y: 0 }, tangentEnd: { x: 0, y: 0 } }], regions: [] }
    const node = setup.graph.createNode('VECTOR', setup.page.id, { width: 100, height: 50, vectorNetwork: network, fillGeometry: outline(), strokeGeometry: outline() })
    return { ...setup, node }
  }
  const drawn = (node: SceneNode) => [commandsBlobToPathText(node.fillGeometry[0]!.commandsBlob), commandsBlobToPathText(node.strokeGeometry[0]!.commandsBlob), node.vectorNetwork!.vertices[1]]

  test.each([
    ['in one step', (core: EditorCore, id: string) => core.updateNodeWithUndo(id, { height: 25 })],
    ['live, then committed', (core: EditorCore, id: string) => {
      core.updateNode(id, { height: 40 })
      core.updateNode(id, { height: 25 })
      core.commitNodeUpdate(id, { height: 50 })
    }],
  ])('%s, scales the outlines it is drawn from, and undo brings them back', (_name, edit) => {
    const { core, graph, node } = vector()
    edit(core, node.id)
    expect(drawn(graph.getNode(node.id)!)).toEqual(['M0 0L100 25', 'M0 0L100 25', { x: 100, y: 25 }])
    core.undo.undo()
    expect(graph.getNode(node.id)!.height).toBe(50)
    expect(drawn(graph.getNode(node.id)!)).toEqual(['M0 0L100 50', 'M0 0L100 50', { x: 100, y: 50 }])
  })
})
