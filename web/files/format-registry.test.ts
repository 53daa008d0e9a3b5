import { describe, expect, it } from 'vitest'
import { initCanvasKit } from '../render/canvaskit/init-canvaskit'
import { decodePng } from '../render/test-support/image-compare'
import { ProbeScene, solid } from '../render/test-support/probe'
import { formatRegistry } from './format-registry'

const ids = (scope: string) => formatRegistry.listExportFormats(scope as never).map((format) => format.id)

describe('formatRegistry', () => {
  it('lists the export formats of each scope in order', () => {
    expect(ids('node')).toEqual(['fig', 'png', 'jpg', 'webp', 'svg', 'pdf', 'pptx', 'jsx'])
    expect(ids('selection')).toEqual(ids('node'))
    expect(ids('document')).toEqual(['fig', 'png', 'jpg', 'webp', 'svg', 'pdf', 'pptx'])
    expect(ids('page')).toEqual(ids('document'))
    expect(ids('toString')).toEqual([])
  })

  it('reads with the first adapter that takes the name or MIME type', () => {
    expect(formatRegistry.listReadableFormats().map((format) => format.id)).toEqual(['fig', 'pen'])
    expect(formatRegistry.listWritableFormats().map((format) => format.id)).toEqual(['fig'])
    expect(formatRegistry.findReader('Poster.FIG')?.id).toBe('fig')
    expect(formatRegistry.findReader('board.pen')?.id).toBe('pen')
    expect(formatRegistry.findReader('tokens.json', 'application/json')?.id).toBe('pen')
    expect(formatRegistry.findReader('tokens.json')).toBeUndefined()
    expect(formatRegistry.findReader('poster.fig.png')).toBeUndefined()
  })

  it.each<[string, () => Promise<unknown>, string]>([
    ['an unknown name', () => formatRegistry.readDocument({ name: 'a.txt', data: new Uint8Array() }), 'Unsupported document format: a.txt'],
    ['no name', () => formatRegistry.readDocument({ data: new Uint8Array() }), 'Unsupported document format: unknown'],
    ['writing .pen', () => formatRegistry.writeDocument('pen', new ProbeScene().graph), 'Format does not support writeDocument: pen'],
    ['an unknown format', () => formatRegistry.writeDocument('doc', new ProbeScene().graph), 'Format does not support writeDocument: doc'],
    ['exporting jsx', () => formatRegistry.exportContent('jsx', { graph: new ProbeScene().graph, target: { scope: 'document' } }), 'Format does not support exportContent: jsx'],
  ])('rejects %s', async (_case, run, message) => {
    await expect(run()).rejects.toThrow(message)
  })

  it('reads invalid .pen JSON as a failed open with the parser message', async () => {
    await expect(formatRegistry.readDocument({ name: 'x.pen', data: new TextEncoder().encode('{"children": [') })).rejects.toThrow(/^Invalid \.pen document: .*JSON/)
  })
})

describe('raster export through the registry', () => {
  it('draws a node at the scale, trims a page, and refuses what has nothing to draw', async () => {
    const ck = await initCanvasKit()
    const scene = new ProbeScene()
    const node = scene.add('RECTANGLE', { x: 40, y: 40, width: 30, height: 20, fills: [solid(1, 0, 0)] })
    const png = await formatRegistry.exportContent('png', { graph: scene.graph, target: { scope: 'node', nodeId: node.id } }, { scale: 2 })
    expect(png).toMatchObject({ format: 'png', mimeType: 'image/png', extension: 'png' })
    const image = decodePng(ck, png.data as Uint8Array)
    expect([image.width, image.height]).toEqual([60, 40])

    const page = await formatRegistry.exportContent('webp', { graph: scene.graph, target: { scope: 'page', pageId: scene.pageId } })
    expect(page).toMatchObject({ format: 'webp', mimeType: 'image/webp', extension: 'webp' })

    const empty = scene.graph.addPage('Empty')
    await expect(formatRegistry.exportContent('png', { graph: scene.graph, target: { scope: 'page', pageId: empty.id } })).rejects.toThrow('Nothing to export')
    const other = scene.graph.createNode('RECTANGLE', empty.id, { width: 5, height: 5 })
    await expect(
      formatRegistry.exportContent('jpg', { graph: scene.graph, target: { scope: 'selection', nodeIds: [node.id, other.id] } }),
    ).rejects.toThrow('Export selection must stay on a single page')
  })
})

describe('the .fig format through the registry', () => {
  it('writes a document it reads back, and exports a node alone', async () => {
    const scene = new ProbeScene()
    scene.add('RECTANGLE', { name: 'Kept', width: 30, height: 20, fills: [solid(1, 0, 0)] })
    const other = scene.add('ELLIPSE', { name: 'Alone', width: 10, height: 10 })
    const written = await formatRegistry.writeDocument('fig', scene.graph)
    expect(written).toMatchObject({ format: 'fig', mimeType: 'application/octet-stream', extension: 'fig' })
    const read = await formatRegistry.readDocument({ name: 'Doc.fig', data: written.data as Uint8Array })
    expect(read.sourceFormat).toBe('fig')
    const names = (graph: typeof read.graph) => [...graph.getAllNodes()].filter((node) => node.type !== 'CANVAS' && node.parentId !== null).map((node) => node.name)
    expect(names(read.graph)).toEqual(['Kept', 'Alone'])

    const exported = await formatRegistry.exportContent('fig', { graph: scene.graph, target: { scope: 'node', nodeId: other.id } })
    const alone = await formatRegistry.readDocument({ name: 'Alone.fig', data: exported.data as Uint8Array })
    expect(names(alone.graph)).toEqual(['Alone'])
  })
})
