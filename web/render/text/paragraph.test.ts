import type { CanvasKit, TypefaceFontProvider } from 'canvaskit-wasm'
import { beforeAll, describe, expect, test } from 'vitest'
import type { NodeChanges } from '../../model/graph/nodes/node-types'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { loadCanvasKit } from '../canvaskit/load-canvaskit'
import { FontManager } from '../fonts/font-manager'
import { readBundledFontFromDisk } from '../fonts/node-bundled-fonts'
import { fontFamiliesFor } from './font-families'
import { buildTextPicture, measureTextNode } from './measure-text'
import { buildParagraph, paragraphLayoutWidth, type TextRenderer } from './paragraph'
import { paragraphStyleFor, textStyleFor, truncationLines } from './paragraph-style'
import { shapedPieces } from './shaped-text'

let ck: CanvasKit
let renderer: TextRenderer
beforeAll(async () => {
  ck = await loadCanvasKit()
  const manager = new FontManager()
  manager.setBundledFontReader(readBundledFontFromDisk)
  const provider: TypefaceFontProvider = ck.TypefaceFontProvider.Make()
  manager.attachProvider(ck, provider)
  await manager.loadFont('Inter', 'Regular')
  renderer = { canvasKit: ck, fontProvider: provider, fontsLoaded: true, fontManager: manager }
})

const graph = new SceneGraph()
const page = graph.getPages()[0]!.id
const textNode = (fields: NodeChanges) => graph.createNode('TEXT', page, { text: 'Hello', width: 200, height: 40, ...fields })
const options = { color: { r: 0, g: 0, b: 0, a: 1 }, halfLeading: false, fallbacks: { arabic: ['Noto Naskh Arabic'], cjk: ['Noto Sans SC'] } }

describe('styles', () => {
  test.each([
    ['Inter', ['Inter', 'Noto Naskh Arabic', 'Noto Sans SC']],
    ['Roboto', ['Roboto', 'Inter', 'Noto Naskh Arabic', 'Noto Sans SC']],
  ])('the family list of %s', (family, list) => {
    expect(fontFamiliesFor(family, 'Regular', ['Noto Naskh Arabic'], ['Noto Sans SC'])).toEqual(list)
  })

  test('size 0 shapes at 14 px; features and variations reach the shaper lower-cased and numeric', () => {
    const style = textStyleFor(ck, textNode({ fontSize: 0, fontFeatures: [{ tag: 'LIGA', enabled: false }], fontVariations: [{ axis: 'wght', value: 650 }] }), null, options)
    expect(style.fontSize).toBe(14)
    expect(style.fontFeatures).toEqual([{ name: 'liga', value: 0 }])
    expect(style.fontVariations).toEqual([{ axis: 'wght', value: 650 }])
  })

  test.each([
    ['RIGHT', 'שלום', 'Left'],
    ['LEFT', 'שלום', 'Right'],
    ['RIGHT', 'Hello', 'Right'],
    ['CENTER', 'שלום', 'Center'],
    ['JUSTIFIED', 'Hello', 'Justify'],
  ] as const)('%s alignment in the text %s is drawn %s', (textAlignHorizontal, text, align) => {
    const style = paragraphStyleFor(ck, textNode({ text, textAlignHorizontal }), options)
    expect(style.textAlign).toBe(ck.TextAlign[align])
  })

  test.each([
    ['maxLines 0, height 50, size 20 gives 2 lines', { maxLines: 0, height: 50, lineHeight: 0, fontSize: 20 }, 2],
    ['maxLines wins over the height', { maxLines: 3, height: 50, fontSize: 20 }, 3],
    ['a line height decides how many fit', { maxLines: null, height: 50, lineHeight: 10, fontSize: 20 }, 5],
    ['a tiny height still shows one line', { maxLines: null, height: 1, fontSize: 20 }, 1],
  ])('ENDING truncation: %s', (_name, fields, lines) => {
    expect(truncationLines(textNode({ textTruncation: 'ENDING', ...fields }))).toBe(lines)
  })

  test('a run colour comes from its first visible solid fill; the decoration colour falls back to the text colour', () => {
    const run = { fills: [{ type: 'SOLID' as const, color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 0.5, visible: true }] }
    const style = textStyleFor(ck, textNode({ textDecoration: 'UNDERLINE' }), run, options)
    expect([...(style.color as Float32Array)]).toEqual([1, 0, 0, 0.5])
    expect([...(style.decorationColor as Float32Array)]).toEqual([1, 0, 0, 0.5])
    expect(style.decoration).toBe(ck.UnderlineDecoration)
  })
})

test('style runs that leave gaps: the gap text takes the node style, and pieces follow the letter case', () => {
  const node = textNode({ text: 'ab straße cd', textCase: 'UPPER', styleRuns: [{ start: 3, length: 6, style: { fontWeight: 700, textCase: 'ORIGINAL' } }] })
  expect(shapedPieces(node).map((piece) => [piece.text, piece.style?.fontWeight ?? null])).toEqual([
    ['AB ', null],
    ['straße', 700],
    [' CD', null],
  ])
  expect(shapedPieces(textNode({ text: 'ß', textCase: 'UPPER' }))[0]!.characters).toEqual([{ text: 'SS', index: 0 }])
})

describe('shaping with Inter', () => {
  test('ENDING truncation over two lines ends the second line with an ellipsis', () => {
    const node = textNode({ text: 'one two three four five six seven eight nine ten', fontSize: 20, width: 120, height: 50, textTruncation: 'ENDING', textAutoResize: 'NONE' })
    const paragraph = buildParagraph(renderer, node)
    try {
      expect(paragraph.getLineMetrics()).toHaveLength(2)
      expect(paragraph.didExceedMaxLines()).toBe(true)
    } finally {
      paragraph.delete()
    }
  })

  test('a WIDTH_AND_HEIGHT text narrower than its stored width keeps that width as layout width', () => {
    const paragraph = buildParagraph(renderer, textNode({ text: 'Hi', textAutoResize: 'WIDTH_AND_HEIGHT', width: 300, textAlignHorizontal: 'RIGHT' }))
    try {
      expect(paragraph.getMaxWidth()).toBe(300)
      expect(paragraph.getLineMetrics()[0]!.left).toBeGreaterThan(250)
    } finally {
      paragraph.delete()
    }
  })

  test('measuring wraps at the given width and rounds up; an empty text or a missing provider measures nothing', () => {
    const node = textNode({ text: 'lorem ipsum dolor sit amet', fontSize: 16, textAutoResize: 'WIDTH_AND_HEIGHT' })
    const single = measureTextNode(renderer, node)!
    const wrapped = measureTextNode(renderer, node, 80)!
    expect(Number.isInteger(single.width) && Number.isInteger(single.height)).toBe(true)
    expect(wrapped.width).toBeLessThanOrEqual(80)
    expect(wrapped.height).toBeGreaterThan(single.height * 2)
    expect(measureTextNode(renderer, textNode({ text: '' }))).toBeUndefined()
    expect(measureTextNode({ ...renderer, fontProvider: null }, node)).toBeUndefined()
    expect(() => buildParagraph({ canvasKit: ck }, node)).toThrow('Font provider not initialized')
  })

  test('a text picture is recorded as serialised bytes', () => {
    const bytes = buildTextPicture(renderer, textNode({ text: 'Picture' }))
    expect(bytes).toBeInstanceOf(Uint8Array)
    expect(bytes!.byteLength).toBeGreaterThan(100)
  })
})

test.each([
  [{ textAutoResize: 'WIDTH_AND_HEIGHT', width: 50 }, undefined, 1_000_000],
  [{ textAutoResize: 'HEIGHT', width: 50 }, undefined, 50],
  [{ textAutoResize: 'NONE', width: 0 }, undefined, 1_000_000],
  [{ textAutoResize: 'NONE', width: 50 }, 20, 20],
] as const)('layout width of %j with %s is %d', (node, width, expected) => {
  expect(paragraphLayoutWidth(node, width)).toBe(expected)
})
