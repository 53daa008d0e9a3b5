// SVG, PDF and PPTX through the registry and the store: every scope exports, files are named safely, and nothing
// to draw is refused with its message.
import { unzipSync } from 'fflate'
import { Window } from 'happy-dom'
import { beforeAll, describe, expect, test } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { fontManager } from '../../render/fonts/font-manager'
import { readBundledFontFromDisk } from '../../render/fonts/node-bundled-fonts'
import { ProbeScene, solid } from '../../render/test-support/probe'
import { formatRegistry } from '../format-registry'

// The PDF writer parses its SVG with the page's DOM parser; outside a page the fonts come from disk.
beforeAll(() => {
  fontManager.setBundledFontReader(readBundledFontFromDisk)
  const window = new Window()
  Object.assign(globalThis, { DOMParser: window.DOMParser, document: window.document })
})

const utf8 = (data: Uint8Array | string) => (typeof data === 'string' ? data : new TextDecoder().decode(data.subarray(0, 8)))

describe('vector exports through the store', () => {
  test.each([
    ['svg', 'Logo.svg', 'image/svg+xml', '<?xml'],
    ['pdf', 'Logo.pdf', 'application/pdf', '%PDF-'],
    ['pptx', 'Logo.pptx', 'application/vnd.openxmlformats-officedocument.presentationml.presentation', 'PK'],
  ])('the selected node exports as %s to %s', async (formatId, fileName, mimeType, magic) => {
    const scene = new ProbeScene()
    const node = scene.add('FRAME', { name: 'Logo', width: 40, height: 20, fills: [solid(1, 0, 0)] })
    const { store, saver } = testStore(scene.graph, { formats: formatRegistry })
    store.setSelectedIds(new Set([node.id]))
    await store.exportSelection(1, formatId)
    const [file] = saver.saved
    expect([file?.fileName, file?.mimeType]).toEqual([fileName, mimeType])
    expect(utf8(file!.data).startsWith(magic)).toBe(true)
  })

  test('a node named ../x proposes a cleaned name, and the page exports under its name without a selection', async () => {
    const scene = new ProbeScene()
    scene.graph.getNode(scene.pageId)!.name = 'Cover/1'
    const node = scene.add('RECTANGLE', { name: '../x', width: 10, height: 10, fills: [solid(0, 0, 1)] })
    const { store, saver } = testStore(scene.graph, { formats: formatRegistry })
    await store.exportTarget({ scope: 'node', nodeId: node.id }, 'svg')
    await store.exportSelection(1, 'pdf')
    expect(saver.saved.map((file) => file.fileName)).toEqual(['__x.svg', 'Cover_1.pdf'])
  })
})

describe('vector exports through the registry', () => {
  test.each(['svg', 'pdf', 'pptx'])('%s refuses a page with nothing on it and a hidden node', async (formatId) => {
    const scene = new ProbeScene()
    const hidden = scene.add('FRAME', { width: 10, height: 10, visible: false })
    const empty = scene.graph.addPage('Empty')
    await expect(formatRegistry.exportContent(formatId, { graph: scene.graph, target: { scope: 'page', pageId: empty.id } })).rejects.toThrow('Nothing to export')
    await expect(formatRegistry.exportContent(formatId, { graph: scene.graph, target: { scope: 'node', nodeId: hidden.id } })).rejects.toThrow('Nothing to export')
  })

  test('the document exports the first page as SVG and every page as slides of a PPTX', async () => {
    const scene = new ProbeScene()
    scene.add('FRAME', { width: 100, height: 50, fills: [solid(1, 0, 0)] })
    const second = scene.graph.addPage('Second')
    scene.graph.createNode('FRAME', second.id, { width: 30, height: 30, fills: [solid(0, 1, 0)] })
    const document = { graph: scene.graph, target: { scope: 'document' as const } }
    const svg = await formatRegistry.exportContent('svg', document)
    expect(svg).toMatchObject({ format: 'svg', extension: 'svg', encoding: 'utf8' })
    expect(svg.data).toContain('width="100" height="50"')
    const pptx = await formatRegistry.exportContent('pptx', document)
    const slides = Object.keys(unzipSync(pptx.data as Uint8Array)).filter((name) => /^ppt\/slides\/slide\d+\.xml$/.test(name))
    expect(slides).toHaveLength(2)
  })

  test('the display-p3 option reaches the SVG writer', async () => {
    const scene = new ProbeScene()
    const node = scene.add('RECTANGLE', { width: 10, height: 10, fills: [solid(0, 0, 1, 1, 0.5)] })
    const svg = await formatRegistry.exportContent('svg', { graph: scene.graph, target: { scope: 'node', nodeId: node.id } }, { colorSpace: 'display-p3' })
    expect(svg.data).toMatch(/fill="color\(display-p3 [\d. ]+ \/ 0\.5\)"/)
  })
})

describe('text lines in SVG', () => {
  const lineOf = (svg: string) => [...svg.matchAll(/<text x="([\d.]+)" y="([\d.]+)"[^>]*>([^<]*)<\/text>/g)].map((match) => ({ x: match[1], y: Number(match[2]), text: match[3] }))
  const exportText = async (fields: Record<string, unknown>) => {
    const scene = new ProbeScene()
    const node = scene.add('TEXT', { fontFamily: 'Inter', fontSize: 20, fills: [solid(0, 0, 0)], textAutoResize: 'HEIGHT', ...fields })
    const svg = await formatRegistry.exportContent('svg', { graph: scene.graph, target: { scope: 'node', nodeId: node.id } })
    return lineOf(svg.data as string)
  }

  test('a text wider than its box breaks into one element per line, each on its own baseline', async () => {
    const lines = await exportText({ width: 120, height: 200, text: 'alpha beta gamma delta epsilon' })
    expect(lines.length).toBeGreaterThan(2)
    expect(lines.map((line) => line.text).join(' ')).toBe('alpha beta gamma delta epsilon')
    const gaps = lines.slice(1).map((line, k) => line.y - lines[k]!.y)
    for (const gap of gaps) expect(gap).toBeCloseTo(gaps[0]!, 1)
    expect(gaps[0]).toBeGreaterThan(20)
  })

  test('hard breaks, centring in the box, letter case and a non-Latin text follow the canvas', async () => {
    const top = await exportText({ width: 300, height: 100, text: 'one\ntwo' })
    expect(top.map((line) => line.text)).toEqual(['one', 'two'])
    const centred = await exportText({ width: 300, height: 100, text: 'one\ntwo', textAlignVertical: 'CENTER', textAlignHorizontal: 'CENTER', textAutoResize: 'NONE' })
    expect(centred[0]!.y).toBeGreaterThan(top[0]!.y + 10)
    expect(centred[0]!.x).toBe('150')
    expect((await exportText({ width: 300, height: 100, text: 'Ärger über', textCase: 'UPPER' })).map((line) => line.text)).toEqual(['ÄRGER ÜBER'])
    expect((await exportText({ width: 90, height: 100, text: 'Привет мир' })).map((line) => line.text)).toEqual(['Привет', 'мир'])
  })
})
