// PPTX export: slide sizes, native shapes and text, the slide background, shadows in points and raster fallbacks.
import { strFromU8, unzipSync } from 'fflate'
import { describe, expect, test } from 'vitest'
import { ProbeScene, solid } from '../../test-support/probe'
import { renderNodesToPPTX, type PptxStats } from './pptx-export'
import type { PptxRasterize } from './pptx-slide'

const fakeRaster: PptxRasterize = async () => ({ png: new Uint8Array([137, 80, 78, 71]), bounds: { minX: 0, minY: 0, maxX: 10, maxY: 10 } })

async function exportScene(scene: ProbeScene, ids: string[]) {
  let stats: PptxStats | undefined
  const bytes = await renderNodesToPPTX(scene.graph, scene.pageId, ids, { rasterize: fakeRaster, onStats: (value) => (stats = value) })
  const files = unzipSync(bytes!)
  return { presentation: strFromU8(files['ppt/presentation.xml']!), slide: strFromU8(files['ppt/slides/slide1.xml']!), stats: stats! }
}

describe('renderNodesToPPTX', () => {
  test.each([
    [1920, 1080, 'cx="12191695" cy="6857829"'],
    [1080, 1920, 'cx="6858000" cy="12192000"'],
  ])('a %i × %i frame sets the slide size', async (width, height, size) => {
    const scene = new ProbeScene()
    const frame = scene.add('FRAME', { width, height, fills: [solid(1, 1, 1)] })
    expect((await exportScene(scene, [frame.id])).presentation).toContain(`<p:sldSz ${size}`)
  })

  test('nothing visible gives nothing', async () => {
    const scene = new ProbeScene()
    const hidden = scene.add('FRAME', { width: 10, height: 10, visible: false })
    expect(await renderNodesToPPTX(scene.graph, scene.pageId, [hidden.id])).toBeNull()
  })

  test('a frame filling the slide becomes its background; a gradient rectangle an image counted as a fallback', async () => {
    const scene = new ProbeScene()
    const frame = scene.add('FRAME', { width: 1920, height: 1080, fills: [solid(0, 0.5, 1)] })
    const gradient = { type: 'GRADIENT_LINEAR' as const, color: { r: 0, g: 0, b: 0, a: 1 }, opacity: 1, visible: true, gradientStops: [], gradientTransform: { m00: 1, m01: 0, m02: 0, m10: 0, m11: 1, m12: 0 } }
    scene.add('RECTANGLE', { x: 10, y: 10, width: 100, height: 100, fills: [gradient] }, frame.id)
    scene.add('ELLIPSE', { x: 200, y: 10, width: 100, height: 50, fills: [solid(1, 0, 0, 1, 0.5)] }, frame.id)
    const { slide, stats } = await exportScene(scene, [frame.id])
    expect(slide).toContain('<p:bg><p:bgPr><a:solidFill><a:srgbClr val="0080FF"')
    expect(slide).toContain('prst="ellipse"')
    expect(slide).toContain('<a:srgbClr val="FF0000"><a:alpha val="50000"/>')
    expect(stats).toEqual({ editable: 1, fallback: 1, skipped: 0, fallbackReasons: { 'gradient fill': 1 } })
  })

  test('shadow blur and offset are converted from pixels to points before the limits', async () => {
    const scene = new ProbeScene()
    const frame = scene.add('FRAME', { width: 1920, height: 1080, fills: [solid(1, 1, 1)] })
    const shadow = { type: 'DROP_SHADOW' as const, color: { r: 0, g: 0, b: 0, a: 0.5 }, offset: { x: 0, y: 150 }, radius: 150, spread: 0, visible: true, blendMode: 'NORMAL' as const, showShadowBehindNode: false }
    scene.add('RECTANGLE', { width: 100, height: 100, fills: [solid(1, 0, 0)], effects: [shadow] }, frame.id)
    const { slide } = await exportScene(scene, [frame.id])
    // 150 px on a 1920 px wide frame of 13.333 in: 150 × 13.333 / 1920 × 72 ≈ 75 pt, below the 100 pt and 200 pt limits.
    const blur = Number(/blurRad="(\d+)"/.exec(slide)![1]) / 12700
    const distance = Number(/dist="(\d+)"/.exec(slide)![1]) / 12700
    expect(blur).toBeCloseTo(75, 0)
    expect(distance).toBeCloseTo(75, 0)
  })

  test('a rotated text stays native text turned by its rotation', async () => {
    const scene = new ProbeScene()
    const frame = scene.add('FRAME', { width: 400, height: 400, fills: [solid(1, 1, 1)] })
    scene.add('TEXT', { x: 50, y: 50, width: 200, height: 40, rotation: 45, text: 'Turned', fontSize: 24, fills: [solid(0, 0, 0)] }, frame.id)
    const { slide, stats } = await exportScene(scene, [frame.id])
    expect(slide).toContain('rot="2700000"')
    expect(slide).toContain('<a:t>Turned</a:t>')
    expect(stats.editable).toBe(1)
  })
})
