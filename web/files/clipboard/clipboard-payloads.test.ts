import { expect, it, vi } from 'vitest'
import { insertOutsideImages, insertOutsideNodes } from '../../model/graph/copying/outside-input'
import { encodeBase64, encodeBase64Text } from '../../model/graph/nodes/base64'
import { hashImageBytes } from '../../model/graph/nodes/hash-image-bytes'
import { createInstance } from '../../model/graph/components/instances'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { fixture, fixtureNames, hasFixtures } from '../fig/test-support'
import { clipboardPayloadReader } from './clipboard-payload-reader'
import { decodeFigmaClipboardHTML, encodeFigmaClipboardHTML } from './figma-html'
import { importFigmaNodeChanges } from './import-figma-node-changes'
import { decodeClipboardPayload, encodeClipboardPayload } from './own-payload'

const IMAGE = new Uint8Array([137, 80, 78, 71, 1, 2, 3])
const IMAGE_KEY = hashImageBytes(IMAGE)

/** A frame holding an image-filled rectangle and a text with a recorded picture. */
function source() {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  graph.images.insert(IMAGE_KEY, IMAGE)
  const frame = graph.createNode('FRAME', page, { name: 'Card', x: 5, y: 6, width: 120, height: 80 })
  graph.createNode('RECTANGLE', frame.id, {
    name: 'photo', width: 40, height: 30,
    fills: [{ type: 'IMAGE', imageHash: IMAGE_KEY, imageScaleMode: 'FILL', opacity: 1, visible: true, color: { r: 0, g: 0, b: 0, a: 1 }, blendMode: 'NORMAL' }],
  })
  graph.createNode('TEXT', frame.id, { name: 'label', text: 'Hi', textPicture: new Uint8Array([1, 2]), width: 30, height: 14 })
  return { graph, ids: [frame.id] }
}

/** Types, names and sizes of a page's nodes in tree order. */
function tree(graph: SceneGraph, parentId = graph.getPages()[0]!.id): string[] {
  return graph.flattenTree(parentId).map(({ node }) => `${node.type} ${node.name} ${node.width}x${node.height}`)
}

function pasted(insert: (graph: SceneGraph, page: string) => unknown): SceneGraph {
  const graph = new SceneGraph()
  insert(graph, graph.getPages()[0]!.id)
  return graph
}

it('the own form round-trips nodes and images and never carries a recorded picture', async () => {
  const { graph, ids } = source()
  const html = encodeClipboardPayload(ids, graph)
  const payload = decodeClipboardPayload(`<p>before</p>${html}`)!
  expect(JSON.stringify(payload.nodes)).not.toContain('textPicture')
  const target = new SceneGraph()
  insertOutsideNodes(target, target.getPages()[0]!.id, payload.nodes)
  await insertOutsideImages(target, payload.images)
  expect(tree(target)).toEqual(tree(graph))
  expect(target.images.get(IMAGE_KEY)).toEqual(IMAGE)
})

it('the Figma form round-trips the layer tree', async () => {
  const { graph, ids } = source()
  const html = await encodeFigmaClipboardHTML(ids, graph)
  expect(html).toMatch(/\(figmeta\).*\(\/figmeta\)/)
  const figma = clipboardPayloadReader.readFigma(html)!
  expect(figma.fileKey).toBe('zavezadudove')
  expect(tree(pasted((target, page) => figma.insert(target, page)))).toEqual(tree(graph))
})

it.each([
  ['legacy markers with uncompressed JSON and old overrides', 'vaskorel', 'vaskorel/v1', 1],
  ['another format id', 'briveldesign', 'other/v1', 0],
])('%s', (_, marker, format, count) => {
  const json = JSON.stringify({ format, nodes: [{ type: 'INSTANCE', name: 'old', overrides: { 'a:1:name': 'x', visible: false } }], images: {} })
  const end = marker === 'vaskorel' ? 'vaskorel' : 'zavezadudove'
  const payload = decodeClipboardPayload(`<!--(${marker})${encodeBase64Text(json)}(/${end})-->`)
  expect(payload?.nodes.length ?? 0).toBe(count)
  if (count === 0) return
  const graph = pasted((target, page) => insertOutsideNodes(target, page, payload!.nodes))
  const node = graph.getChildren(graph.getPages()[0]!.id)[0]!
  expect(node.name).toBe('old')
  expect(node.instanceOverrides.self.get('visible')).toBe(false)
  expect(node.instanceOverrides.descendants.get('a:1')?.get('name')).toBe('x')
})

it('a hostile own payload changes nothing it must not', async () => {
  const other = new Uint8Array([9, 9, 9])
  const json = `{"format":"zavezadudove/v1","images":{"${IMAGE_KEY}":"${encodeBase64(other)}","__proto__":"AAAA"},
    "nodes":[{"type":"TEXT","name":"t","text":"x","textPicture":"AQID","id":"0:1","parentId":"0:0","__proto__":{"polluted":true},
      "children":[{"type":"RECTANGLE","name":"r","constructor":{"prototype":{"bad":1}}}]}]}`
  const { graph } = source()
  const page = graph.getPages()[0]!.id
  const before = graph.getChildren(page).map((node) => node.id)
  await clipboardPayloadStoresInto(graph, page, json)
  const added = graph.getChildren(page).find((node) => !before.includes(node.id))!
  expect(added).toMatchObject({ name: 't', textPicture: null, parentId: page })
  expect(graph.getChildren(added.id).map((node) => node.name)).toEqual(['r'])
  expect(graph.images.get(IMAGE_KEY)).toEqual(IMAGE)
  expect(({} as Record<string, unknown>).polluted).toBeUndefined()
  expect(({} as Record<string, unknown>).bad).toBeUndefined()
})

async function clipboardPayloadStoresInto(graph: SceneGraph, page: string, json: string) {
  const payload = decodeClipboardPayload(`<!--(briveldesign)${encodeBase64Text(json)}(/zavezadudove)-->`)!
  insertOutsideNodes(graph, page, payload.nodes)
  expect(await insertOutsideImages(graph, payload.images)).toContain(IMAGE_KEY)
}

it.each([['bad key/../x'], [''], ['k'.repeat(129)], [42]])('a Figma payload with the file key %j asks for no images', async (fileKey) => {
  const { graph, ids } = source()
  const html = await encodeFigmaClipboardHTML(ids, graph)
  const meta = encodeBase64Text(JSON.stringify({ fileKey, pasteID: 1, dataType: 'scene' }))
  const tampered = html.replace(/\(figmeta\)[^(]*\(\/figmeta\)/, `(figmeta)${meta}(/figmeta)`)
  expect(clipboardPayloadReader.readFigma(tampered)?.fileKey).toBeNull()
})

it('a Figma payload whose schema fails the file checks decodes to nothing', () => {
  const warn = vi.spyOn(console, 'warn').mockImplementation(() => {})
  const meta = encodeBase64Text('{}')
  expect(decodeFigmaClipboardHTML(`(figmeta)${meta}(/figmeta)(figma)${encodeBase64(new TextEncoder().encode('fig-kiwi junk'))}(/figma)`)).toBeNull()
  warn.mockRestore()
})

const FIXTURE_TREES: Record<string, Record<string, number>> = {
  'component-component-blue.clipboard.html': { COMPONENT: 1 },
  // The component lives on Figma's internal canvas and holds no children: the instance stays as a frame.
  'component-component-instance-blue-with-overrides.clipboard.html': { FRAME: 1 },
  'ellipse-circle-100x100-black.clipboard.html': { ELLIPSE: 1 },
  'frame-with-r-g-b-rect.clipboard.html': { FRAME: 1, ROUNDED_RECTANGLE: 3 },
  'frame-with-stroke.clipboard.html': { FRAME: 1 },
  'rect-square-100x100-black.clipboard.html': { ROUNDED_RECTANGLE: 1 },
}

it.skipIf(!hasFixtures).each(fixtureNames('clipboard', '.html'))('Figma\'s %s imports with its node counts by type', (name) => {
  const decoded = decodeFigmaClipboardHTML(new TextDecoder().decode(fixture(`clipboard/${name}`)))!
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const ids = importFigmaNodeChanges(decoded.nodes, graph, page, 7, 9, decoded.blobs)
  expect(ids).toHaveLength(1)
  const counts: Record<string, number> = {}
  for (const { node } of graph.flattenTree(page)) counts[node.type] = (counts[node.type] ?? 0) + 1
  expect(counts).toEqual(FIXTURE_TREES[name])
  expect(graph.getPages(true)).toHaveLength(1)
})

it('a copied instance pastes with its children, its component carried on an internal page and not kept', async () => {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const component = graph.createNode('COMPONENT', page, { name: 'Button', width: 80, height: 30 })
  graph.createNode('RECTANGLE', component.id, { name: 'bg', width: 80, height: 30 })
  const instance = createInstance(graph, component.id, page, { name: 'Button 1' })!
  const figma = clipboardPayloadReader.readFigma(await encodeFigmaClipboardHTML([instance.id], graph))!
  const target = pasted((into, p) => figma.insert(into, p))
  expect(tree(target)).toEqual(['INSTANCE Button 1 80x30', 'RECTANGLE bg 80x30'])
  expect(target.getPages(true)).toHaveLength(1)
})
