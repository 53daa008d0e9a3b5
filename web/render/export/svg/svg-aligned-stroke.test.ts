// Inside and outside strokes in the SVG and PDF exports, drawn by rsvg-convert and pdftoppm and read at pixels
// beside the outline, against our own PNG export of the same scene.
import { execFileSync } from 'node:child_process'
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { Window } from 'happy-dom'
import { afterAll, beforeAll, describe, expect, test, vi } from 'vitest'
import { initCanvasKit } from '../../canvaskit/init-canvaskit'
import { headlessRenderer } from '../../headless/headless-render'
import { decodePng, type Rgba } from '../../test-support/image-compare'
import { ProbeScene, solid, stroke } from '../../test-support/probe'
import { renderNodesToPDF } from '../pdf/pdf-export'
import { renderNodesToImage } from '../raster-export'
import { renderNodesToSVG } from './svg-export'

const ck = await initCanvasKit()
const folder = mkdtempSync(join(tmpdir(), 'aligned-stroke-'))
const SIZE = 120
const LEFT = 20
const ROW = 60

const COLOURS = { stroke: [0, 0, 0], fill: [255, 0, 0], back: [255, 255, 255] } as const
type Colour = keyof typeof COLOURS

function colourAt(image: Rgba, x: number, y: number): Colour | string {
  const at = (Math.floor(y) * image.width + Math.floor(x)) * 4
  const pixel = [...image.data.subarray(at, at + 3)]
  const match = (Object.keys(COLOURS) as Colour[]).find((name) => COLOURS[name].every((value, c) => Math.abs(value - pixel[c]!) <= 24))
  return match ?? pixel.join(',')
}

// A white 120 × 120 frame holding an 80 × 80 red shape at (20, 20) with a black stroke; each probe is an offset
// from the shape's left edge, along its middle row or above it.
async function pictures(type: 'RECTANGLE' | 'ELLIPSE', fields: object, align: 'INSIDE' | 'OUTSIDE', weight: number) {
  const scene = new ProbeScene()
  const frame = scene.add('FRAME', { width: SIZE, height: SIZE, fills: [solid(1, 1, 1)] })
  scene.add(type, { x: LEFT, y: 20, width: 80, height: 80, fills: [solid(1, 0, 0)], strokes: [stroke(weight, align)], ...fields }, frame.id)
  const png = decodePng(ck, renderNodesToImage(ck, await headlessRenderer(), scene.graph, scene.pageId, [frame.id])!)
  const svgFile = join(folder, 'out.svg')
  writeFileSync(svgFile, renderNodesToSVG(scene.graph, scene.pageId, [frame.id])!)
  execFileSync('rsvg-convert', ['-w', String(SIZE), '-h', String(SIZE), svgFile, '-o', join(folder, 'svg.png')])
  writeFileSync(join(folder, 'out.pdf'), (await renderNodesToPDF(scene.graph, scene.pageId, [frame.id]))!)
  execFileSync('pdftoppm', ['-png', '-r', '72', '-singlefile', join(folder, 'out.pdf'), join(folder, 'pdf')])
  const read = (name: string) => decodePng(ck, new Uint8Array(readFileSync(join(folder, name))))
  return { png, svg: read('svg.png'), pdf: read('pdf.png') }
}

describe('aligned strokes in the SVG and PDF exports', () => {
  // The PDF export parses its SVG with a page's parser.
  beforeAll(() => {
    const window = new Window()
    vi.stubGlobal('DOMParser', window.DOMParser)
    vi.stubGlobal('document', window.document)
  })
  afterAll(() => vi.unstubAllGlobals())

  const ring = { arcData: { startingAngle: 0, endingAngle: 2 * Math.PI, innerRadius: 0.5 } }
  test.each([
    ['a rectangle', 'INSIDE', 10, 'RECTANGLE', {}, [[-3, 'back'], [2, 'stroke'], [8, 'stroke'], [12, 'fill']]],
    ['a rectangle', 'OUTSIDE', 10, 'RECTANGLE', {}, [[-13, 'back'], [-8, 'stroke'], [-2, 'stroke'], [2, 'fill']]],
    ['a rectangle', 'INSIDE', 1, 'RECTANGLE', {}, [[-0.5, 'back'], [0.5, 'stroke'], [1.5, 'fill']]],
    // Its outer edge keeps the corners round: a radius of 30 about the corner's centre.
    ['a rounded rectangle', 'OUTSIDE', 10, 'RECTANGLE', { cornerRadius: 20 }, [[-8, 'stroke'], [2, 'fill'], [5, 'stroke', -35], [-4, 'back', -44]]],
    ['an ellipse', 'INSIDE', 10, 'ELLIPSE', {}, [[-3, 'back'], [2, 'stroke'], [8, 'stroke'], [12, 'fill']]],
    ['an ellipse', 'OUTSIDE', 10, 'ELLIPSE', {}, [[-13, 'back'], [-8, 'stroke'], [-2, 'stroke'], [2, 'fill']]],
    // The ring's hole, from 20 to 60 past its left edge, is outside it: an inside stroke keeps out, an outside one edges it.
    ['a ring', 'INSIDE', 4, 'ELLIPSE', ring, [[-2, 'back'], [2, 'stroke'], [10, 'fill'], [18, 'stroke'], [25, 'back']]],
    ['a ring', 'OUTSIDE', 4, 'ELLIPSE', ring, [[-2, 'stroke'], [10, 'fill'], [18, 'fill'], [22, 'stroke'], [30, 'back']]],
  ] as const)('%s stroked %s at weight %i draws as in the PNG export', async (_name, align, weight, type, fields, probes) => {
    const { png, svg, pdf } = await pictures(type, fields, align, weight)
    const expected = probes.map(([, colour]) => colour)
    const read = (image: Rgba) => probes.map(([dx, , dy]) => colourAt(image, LEFT + dx, ROW + (dy ?? 0)))
    expect({ svg: read(svg), pdf: read(pdf) }).toEqual({ svg: read(png), pdf: read(png) })
    expect(read(png)).toEqual(expected)
  })
})
