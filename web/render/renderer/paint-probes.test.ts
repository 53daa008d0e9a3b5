// Pixel probes of paints, strokes, masks and effects drawn headlessly.
import { describe, expect, test } from 'vitest'
import { ProbeScene, solid, stroke } from '../test-support/probe'
import { pngBytes } from '../test-support/make-png'

const RED = solid(1, 0, 0)

describe('fills', () => {
  test.each([
    ['opacity 0.5 on an opaque colour', solid(1, 0, 0, 1, 0.5), 128],
    ['an opaque fill of a colour with alpha 0.5 (alpha times opacity)', solid(1, 0, 0, 0.5, 1), 128],
    ['both at 0.5', solid(1, 0, 0, 0.5, 0.5), 64],
    ['full', RED, 255],
  ])('%s', async (_name, fill, alpha) => {
    const scene = new ProbeScene()
    scene.add('RECTANGLE', { x: 0, y: 0, width: 20, height: 20, fills: [fill] })
    const probe = await scene.draw(20, 20)
    expect(probe.alpha(10, 10)).toBeCloseTo(alpha, -1)
  })

  test('a blended fill leaves the paint drawing over for the fills after it', async () => {
    const scene = new ProbeScene()
    scene.add('RECTANGLE', { width: 20, height: 20, fills: [solid(0, 0, 0)] })
    scene.add('RECTANGLE', { width: 10, height: 20, fills: [{ ...RED, blendMode: 'MULTIPLY' }] })
    scene.add('RECTANGLE', { x: 10, width: 10, height: 20, fills: [solid(0, 1, 0)] })
    const probe = await scene.draw(20, 20)
    expect(probe.at(5, 10)).toEqual([0, 0, 0, 255])
    expect(probe.at(15, 10)).toEqual([0, 255, 0, 255])
  })

  test('gradient stops are sorted by position before the shader is made', async () => {
    const scene = new ProbeScene()
    const identity = { m00: 1, m01: 0, m02: 0, m10: 0, m11: 1, m12: 0 }
    scene.add('RECTANGLE', {
      width: 100,
      height: 10,
      fills: [{ type: 'GRADIENT_LINEAR', color: { r: 0, g: 0, b: 0, a: 1 }, opacity: 1, visible: true, gradientTransform: identity, gradientStops: [{ position: 1, color: { r: 0, g: 0, b: 1, a: 1 } }, { position: 0, color: { r: 1, g: 0, b: 0, a: 1 } }] }],
    })
    const probe = await scene.draw(100, 10)
    expect(probe.at(2, 5)[0]).toBeGreaterThan(200)
    expect(probe.at(97, 5)[2]).toBeGreaterThan(200)
  })

  test('a FIT image wider than its frame fills the width, is centred vertically and leaves the rest empty', async () => {
    const scene = new ProbeScene()
    scene.graph.images.set('a'.repeat(40), pngBytes(40, 10, [0, 0, 255, 255]))
    scene.add('RECTANGLE', { width: 40, height: 40, fills: [{ type: 'IMAGE', color: { r: 0, g: 0, b: 0, a: 1 }, opacity: 1, visible: true, imageHash: 'a'.repeat(40), imageScaleMode: 'FIT' }] })
    const probe = await scene.draw(40, 40)
    expect(probe.at(20, 20)).toEqual([0, 0, 255, 255])
    expect(probe.at(1, 20)[2]).toBe(255)
    expect(probe.alpha(20, 5)).toBe(0)
    expect(probe.alpha(20, 35)).toBe(0)
  })

  test('a FILL image covers its frame; a missing or undecodable image draws the grey placeholder over the fills below', async () => {
    const scene = new ProbeScene()
    scene.graph.images.set('b'.repeat(40), pngBytes(40, 10, [0, 255, 0, 255]))
    scene.graph.images.set('d'.repeat(40), new TextEncoder().encode('not an image'))
    const image = (hash: string) => ({ type: 'IMAGE' as const, color: { r: 0, g: 0, b: 0, a: 1 }, opacity: 1, visible: true, imageHash: hash, imageScaleMode: 'FILL' as const })
    scene.add('RECTANGLE', { width: 40, height: 40, fills: [image('b'.repeat(40))] })
    scene.add('RECTANGLE', { x: 50, width: 20, height: 20, fills: [RED, image('c'.repeat(40))] })
    scene.add('RECTANGLE', { x: 50, y: 20, width: 20, height: 20, fills: [RED, image('d'.repeat(40))] })
    const probe = await scene.draw(80, 40)
    expect(probe.at(2, 2)).toEqual([0, 255, 0, 255])
    for (const [x, y] of [[60, 10], [60, 30]] as const) {
      const [red, green, blue, alpha] = probe.at(x, y)
      expect(alpha).toBe(255)
      expect(red).toBe(green)
      expect(green).toBe(blue)
      expect(red).toBeGreaterThan(150)
    }
  })
})

describe('strokes', () => {
  test('an OUTSIDE stroke thicker than its shape is drawn whole, never clipped', async () => {
    const scene = new ProbeScene()
    scene.add('RECTANGLE', { x: 40, y: 40, width: 10, height: 10, strokes: [stroke(30, 'OUTSIDE')] })
    const probe = await scene.draw(100, 100)
    expect(probe.alpha(12, 45)).toBe(255)
    expect(probe.alpha(45, 45)).toBe(0)
    expect(probe.alpha(5, 45)).toBe(0)
  })

  test.each([
    ['INSIDE', 11, 255, 8, 0],
    ['CENTER', 11, 255, 8, 255],
  ])('an %s stroke of 4 on the edge at 10', async (align, inX, inAlpha, outX, outAlpha) => {
    const scene = new ProbeScene()
    scene.add('RECTANGLE', { x: 10, y: 10, width: 30, height: 30, strokes: [stroke(4, align as 'INSIDE')] })
    const probe = await scene.draw(50, 50)
    expect(probe.alpha(inX, 25)).toBe(inAlpha)
    expect(probe.alpha(outX + 0.5, 25)).toBe(outAlpha)
  })

  test('a dash pattern [4] draws as 4 on, 4 off', async () => {
    const scene = new ProbeScene()
    scene.add('LINE', { x: 0, y: 5, width: 40, height: 0, strokes: [stroke(2, 'CENTER', { dashPattern: [4] })] })
    const probe = await scene.draw(40, 10)
    const row = Array.from({ length: 16 }, (_, x) => (probe.alpha(x + 0.5, 5) > 128 ? 1 : 0)).join('')
    expect(row).toBe('1111000011110000')
  })
})

describe('masks', () => {
  test('two masks in a row apply to the shapes after them; a mask that is the last child draws nothing', async () => {
    const scene = new ProbeScene()
    const group = scene.add('GROUP', { width: 100, height: 20 })
    scene.add('RECTANGLE', { x: 0, width: 60, height: 20, fills: [solid(0, 0, 0)], isMask: true }, group.id)
    scene.add('RECTANGLE', { x: 20, width: 60, height: 20, fills: [solid(0, 0, 0)], isMask: true }, group.id)
    for (const x of [0, 40, 70]) scene.add('RECTANGLE', { x, width: 30, height: 20, fills: [RED] }, group.id)
    scene.add('RECTANGLE', { x: 90, width: 10, height: 20, fills: [RED], isMask: true }, group.id)
    const probe = await scene.draw(100, 20)
    // The shapes show where either mask covers them (0..80), and the trailing mask neither masks nor draws.
    expect(probe.at(10, 10)).toEqual([255, 0, 0, 255])
    expect(probe.at(75, 10)).toEqual([255, 0, 0, 255])
    expect(probe.alpha(85, 10)).toBe(0)
    expect(probe.alpha(95, 10)).toBe(0)
  })

  test('shapes before the first mask draw unmasked; the mask applies to those after it', async () => {
    const scene = new ProbeScene()
    const group = scene.add('GROUP', { width: 100, height: 20 })
    scene.add('RECTANGLE', { x: 0, width: 100, height: 10, fills: [RED] }, group.id)
    scene.add('RECTANGLE', { x: 0, width: 50, height: 20, fills: [solid(0, 0, 0)], isMask: true }, group.id)
    scene.add('RECTANGLE', { x: 0, y: 10, width: 100, height: 10, fills: [solid(0, 0, 1)] }, group.id)
    const probe = await scene.draw(100, 20)
    expect(probe.at(75, 5)).toEqual([255, 0, 0, 255])
    expect(probe.at(25, 15)).toEqual([0, 0, 255, 255])
    expect(probe.alpha(75, 15)).toBe(0)
  })
})

describe('effects', () => {
  test('a drop shadow lies behind and beside its shape; a layer blur spreads the shape', async () => {
    const scene = new ProbeScene()
    const shadow = { type: 'DROP_SHADOW' as const, color: { r: 0, g: 0, b: 0, a: 1 }, offset: { x: 10, y: 0 }, radius: 0, spread: 0, visible: true, blendMode: 'NORMAL' as const, showShadowBehindNode: true }
    scene.add('RECTANGLE', { x: 10, y: 10, width: 20, height: 20, fills: [RED], effects: [shadow] })
    scene.add('RECTANGLE', { x: 60, y: 10, width: 20, height: 20, fills: [RED], effects: [{ ...shadow, type: 'LAYER_BLUR', radius: 8 }] })
    const probe = await scene.draw(100, 40)
    expect(probe.at(20, 20)).toEqual([255, 0, 0, 255])
    expect(probe.at(35, 20)).toEqual([0, 0, 0, 255])
    expect(probe.alpha(57, 20)).toBeGreaterThan(0)
    expect(probe.alpha(70, 20)).toBeLessThan(255)
  })

  test('a spread grows the shadow of a path; an inner shadow darkens the inside edge it is offset from', async () => {
    const scene = new ProbeScene()
    const shadow = { type: 'DROP_SHADOW' as const, color: { r: 0, g: 0, b: 0, a: 1 }, offset: { x: 0, y: 0 }, radius: 0, spread: 4, visible: true, blendMode: 'NORMAL' as const, showShadowBehindNode: true }
    scene.add('ELLIPSE', { x: 10, y: 10, width: 20, height: 20, fills: [RED], effects: [shadow] })
    scene.add('RECTANGLE', { x: 50, y: 10, width: 20, height: 20, fills: [RED], effects: [{ ...shadow, type: 'INNER_SHADOW', offset: { x: 5, y: 0 }, spread: 0 }] })
    const probe = await scene.draw(80, 40)
    expect(probe.at(8, 20)).toEqual([0, 0, 0, 255])
    expect(probe.alpha(4, 20)).toBe(0)
    expect(probe.at(52, 20)).toEqual([0, 0, 0, 255])
    expect(probe.at(65, 20)).toEqual([255, 0, 0, 255])
  })
})

describe('frames from the editor state', () => {
  test('the page draws under pan and zoom on the page colour; a surface-less or destroyed renderer draws nothing', async () => {
    const { initCanvasKit } = await import('../canvaskit/init-canvaskit')
    const { makeRasterSurface } = await import('../export/raster-surface')
    const { CanvasRenderer } = await import('./canvas-renderer')
    const { createEditorState } = await import('../../model/editor/editor-state')
    const ck = await initCanvasKit()
    const scene = new ProbeScene()
    scene.add('RECTANGLE', { width: 10, height: 10, fills: [RED] })
    const renderer = new CanvasRenderer(ck, makeRasterSurface(ck, 40, 40))
    const state = { ...createEditorState(scene.graph), panX: 10, panY: 10, zoom: 2, currentPageId: scene.pageId }
    renderer.renderFromEditorState(state, scene.graph, null, 40, 40)
    const image = renderer.surface!.makeImageSnapshot()
    const pixels = image.readPixels(0, 0, { width: 40, height: 40, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB }) as Uint8Array
    image.delete()
    const at = (x: number, y: number) => Array.from(pixels.slice((y * 40 + x) * 4, (y * 40 + x) * 4 + 4))
    expect(at(25, 25)).toEqual([255, 0, 0, 255])
    expect(at(35, 35)).toEqual([245, 245, 245, 255])
    expect(renderer.nodeCount).toBe(1)
    renderer.destroy()
    renderer.destroy()
    expect(() => renderer.render(scene.graph)).not.toThrow()
  })
})
