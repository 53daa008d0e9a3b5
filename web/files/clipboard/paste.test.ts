import { expect, it } from 'vitest'
import { mapPoint } from '../../model/graph/geometry/matrix'
import { absoluteTransform } from '../../model/graph/tree/transform'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { testStore } from '../../model/editor/store/store-test-support'
import { createInstance } from '../../model/graph/components/instances'
import { headlessEditor } from '../../model/editor/test-support'
import { clipboardPayloadReader } from './clipboard-payload-reader'
import { encodeFigmaClipboardHTML } from './figma-html'
import { encodeClipboardPayload } from './own-payload'
import { buildFigFile } from '../fig/build-fig-file'
import { openFigArchive } from '../fig/open-fig-archive'

function pasteStore() {
  const { store } = testStore(undefined, { clipboardPayloads: clipboardPayloadReader })
  return { store, page: store.state.currentPageId }
}

/** Own-form HTML of one rectangle (and optionally a child) built in a graph of its own. */
function copied(build: (graph: SceneGraph, page: string) => string[]): string {
  const graph = new SceneGraph()
  return encodeClipboardPayload(build(graph, graph.getPages()[0]!.id), graph)
}

const square = copied((graph, page) => [graph.createNode('RECTANGLE', page, { name: 'square', width: 20, height: 20 }).id])

it('pastes an own payload 20 px off its old place, children kept where they were, as one "Paste" step', async () => {
  const { store, page } = pasteStore()
  const html = copied((graph, p) => {
    const frame = graph.createNode('FRAME', p, { name: 'F', x: 100, y: 50, width: 80, height: 80 })
    graph.createNode('RECTANGLE', frame.id, { name: 'child', x: 10, y: 10 })
    return [frame.id]
  })
  await store.clipboard.pasteFromHTML(html)
  const [frame] = store.graph.getChildren(page)
  expect(frame).toMatchObject({ name: 'F', x: 120, y: 70 })
  expect(store.graph.getChildren(frame!.id)[0]).toMatchObject({ name: 'child', x: 10, y: 10 })
  expect([...store.state.selectedIds]).toEqual([frame!.id])
  store.undo.undo()
  expect(store.graph.getChildren(page)).toEqual([])
  store.undo.redo()
  expect(store.graph.getChildren(page).map((node) => node.name)).toEqual(['F'])
})

it('a paste into an offset, rotated frame lands centred where the pointer was', async () => {
  const { store, page } = pasteStore()
  const frame = store.graph.createNode('FRAME', page, { x: 300, y: 100, width: 200, height: 200, rotation: 45 })
  store.setSelectedIds(new Set([frame.id]))
  await store.clipboard.pasteFromHTML(square, { x: 350, y: 260 })
  const [pasted] = store.graph.getChildren(frame.id)
  const centre = mapPoint(absoluteTransform(pasted!, store.graph), { x: 10, y: 10 })
  expect(centre.x).toBeCloseTo(350)
  expect(centre.y).toBeCloseTo(260)
})

it('paste to replace across two frames puts the paste at the first one\'s place, and one undo restores both', async () => {
  const { store, page } = pasteStore()
  const [a, b] = ['A', 'B'].map((name, k) => store.graph.createNode('FRAME', page, { name, x: k * 300, width: 200, height: 200 }))
  const first = store.graph.createNode('RECTANGLE', a!.id, { name: 'a1', x: 0, y: 0, width: 40, height: 40 })
  store.graph.createNode('RECTANGLE', a!.id, { name: 'a2' })
  const second = store.graph.createNode('RECTANGLE', b!.id, { name: 'b1', x: 100, y: 100, width: 40, height: 40 })
  store.setSelectedIds(new Set([first.id, second.id]))
  await store.clipboard.pasteFromHTML(square, null, { replaceSelection: true })
  const names = (id: string) => store.graph.getChildren(id).map((node) => node.name)
  expect(names(a!.id)).toEqual(['square', 'a2'])
  expect(names(b!.id)).toEqual([])
  // Centred on the union of the replaced boxes: (0, 0) to (440, 140) on the canvas.
  expect(store.graph.getChildren(a!.id)[0]).toMatchObject({ x: 210, y: 60 })
  expect(store.undo.undo()).toBe('Paste to replace')
  expect(names(a!.id)).toEqual(['a1', 'a2'])
  expect(names(b!.id)).toEqual(['b1'])
  expect(store.graph.getNode(second.id)).toMatchObject({ x: 100, y: 100 })
  store.undo.redo()
  expect(names(a!.id)).toEqual(['square', 'a2'])
})

it('a paste whose clipboard read resolves after the text edit moved or ended inserts nothing', async () => {
  const { store, page } = pasteStore()
  const [one, two] = ['one', 'two'].map((text) => store.graph.createNode('TEXT', page, { text }))
  for (const next of [two!.id, null]) {
    store.state.editingTextId = one!.id
    let resolve: (html: string) => void = () => {}
    const pasting = store.clipboard.pasteWhenRead(new Promise<string>((done) => (resolve = done)))
    store.state.editingTextId = next
    resolve(square)
    await pasting
    expect(store.graph.getChildren(page)).toHaveLength(2)
  }
})

it('a Figma paste in the web app reports the images it cannot fetch', async () => {
  const source = new SceneGraph()
  const page = source.getPages()[0]!.id
  for (const key of ['a', 'b']) {
    source.createNode('RECTANGLE', page, {
      fills: [{ type: 'IMAGE', imageHash: key.repeat(40), imageScaleMode: 'FILL', opacity: 1, visible: true, color: { r: 0, g: 0, b: 0, a: 1 }, blendMode: 'NORMAL' }],
    })
  }
  const html = await encodeFigmaClipboardHTML(source.getChildren(page).map((node) => node.id), source)
  const { store, notices } = testStore(undefined, { clipboardPayloads: clipboardPayloadReader })
  await store.clipboard.pasteFromHTML(html)
  expect(store.graph.getChildren(store.state.currentPageId)).toHaveLength(2)
  expect(notices).toEqual(['warning: Pasted design includes 2 images that cannot be loaded in the web app. Use the desktop app to include them.'])
})

it.each([
  ['the copied frame itself', (frame: string) => frame],
  ['an instance', (_frame: string, instance: string) => instance],
  ['a frame inside an instance', (_frame: string, _instance: string, inner: string) => inner],
])('with %s selected, a paste goes beside it on the page, where it is kept', async (_name, pick) => {
  const { store, page } = pasteStore()
  const frame = store.graph.createNode('FRAME', page, { name: 'F', width: 80, height: 80 })
  const component = store.graph.createNode('COMPONENT', page, { name: 'C', x: 200, width: 80, height: 80 })
  store.graph.createNode('FRAME', component.id, { name: 'inner', width: 20, height: 20 })
  const instance = createInstance(store.graph, component.id, page)!
  const inner = store.graph.getChildren(instance.id)[0]!.id
  const html = encodeClipboardPayload([frame.id], store.graph)
  store.setSelectedIds(new Set([pick(frame.id, instance.id, inner)]))
  await store.clipboard.pasteFromHTML(html)
  const [pasted] = [...store.state.selectedIds]
  expect(store.graph.getNode(pasted!)).toMatchObject({ name: 'F', parentId: page })
  expect(store.graph.getChildren(instance.id).map((node) => node.name)).toEqual(['inner'])
})

it('an instance pasted into a document without its component becomes a frame that keeps its content once saved', async () => {
  const html = copied((graph, page) => {
    const component = graph.createNode('COMPONENT', page, { name: 'C', width: 80, height: 80 })
    graph.createNode('ELLIPSE', component.id, { name: 'Dot', width: 20, height: 20 })
    return [createInstance(graph, component.id, page)!.id]
  })
  const { store, page } = pasteStore()
  await store.clipboard.pasteFromHTML(html)
  const [pasted] = store.graph.getChildren(page)
  expect(pasted).toMatchObject({ type: 'FRAME', componentId: null })
  expect(store.graph.getChildren(pasted!.id).map((node) => node.name)).toEqual(['Dot'])
  const reopened = await openFigArchive(await buildFigFile(store.graph))
  expect([...reopened.getAllNodes()].map((node) => node.name)).toContain('Dot')
})

it('an instance pasted where its component is stays an instance of it', async () => {
  const { store, page } = pasteStore()
  const component = store.graph.createNode('COMPONENT', page, { name: 'C', width: 80, height: 80 })
  store.graph.createNode('ELLIPSE', component.id, { name: 'Dot', width: 20, height: 20 })
  const instance = createInstance(store.graph, component.id, page)!
  await store.clipboard.pasteFromHTML(encodeClipboardPayload([instance.id], store.graph))
  const pasted = store.graph.getNode([...store.state.selectedIds][0]!)
  expect(pasted).toMatchObject({ type: 'INSTANCE', componentId: component.id })
})

it('a fill bound to a colour variable, pasted into a document without the variable, shows the variable’s colour', async () => {
  const source = headlessEditor()
  const node = source.graph.createNode('RECTANGLE', source.page.id, { width: 20, height: 20, fills: [{ type: 'SOLID', color: { r: 0.83, g: 0.83, b: 0.83, a: 1 }, opacity: 1, visible: true }] })
  source.core.variables.addCollection({ id: 'col:1', name: 'Colors', modes: [{ modeId: 'default', name: 'Mode 1' }], defaultModeId: 'default', variableIds: [] })
  source.core.variables.addVariable({ id: 'var:1', name: 'Brand', type: 'COLOR', collectionId: 'col:1', valuesByMode: { default: { r: 1, g: 0.2, b: 0.4, a: 1 } }, description: '', hiddenFromPublishing: false })
  source.core.bindVariable(node.id, 'fills/0/color', 'var:1')
  const { store, page } = pasteStore()
  await store.clipboard.pasteFromHTML(encodeClipboardPayload([node.id], source.graph))
  expect(store.graph.getChildren(page)[0]!.fills[0]!.color).toEqual({ r: 1, g: 0.2, b: 0.4, a: 1 })
})
