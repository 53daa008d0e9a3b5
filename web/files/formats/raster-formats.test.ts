// The store's raster image of nodes, drawn by its own renderer through the registry's raster adapters.
import { describe, expect, test } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { initCanvasKit } from '../../render/canvaskit/init-canvaskit'
import { CanvasRenderer } from '../../render/renderer/canvas-renderer'
import { decodePng } from '../../render/test-support/image-compare'
import { ProbeScene, solid } from '../../render/test-support/probe'
import { formatRegistry } from '../format-registry'

describe('renderExportImage', () => {
  test('draws the given nodes, else the page, with the store renderer; nothing without one or without a visible node', async () => {
    const ck = await initCanvasKit()
    const scene = new ProbeScene()
    const small = scene.add('RECTANGLE', { x: 0, y: 0, width: 10, height: 5, fills: [solid(1, 0, 0)] })
    scene.add('RECTANGLE', { x: 20, y: 0, width: 10, height: 20, fills: [solid(0, 0, 1)] })
    const { store } = testStore(scene.graph, { formats: formatRegistry })
    expect(await store.renderExportImage([], 1, 'PNG')).toBeNull()

    const renderer = new CanvasRenderer(ck, null)
    try {
      store.setCanvasKit(ck, renderer)
      const size = (png: Uint8Array | null) => {
        const image = decodePng(ck, png!)
        return [image.width, image.height]
      }
      expect(size(await store.renderExportImage([small.id], 2, 'PNG'))).toEqual([20, 10])
      expect(size(await store.renderExportImage([], 1, 'PNG'))).toEqual([30, 20])
      const jpeg = await store.renderExportImage([small.id], 1, 'JPG')
      expect([...jpeg!.subarray(0, 2)]).toEqual([255, 216])
      const hidden = scene.add('RECTANGLE', { width: 5, height: 5, visible: false })
      expect(await store.renderExportImage([hidden.id], 1, 'PNG')).toBeNull()
      const empty = scene.graph.addPage('Empty')
      expect(await store.renderExportImage([], 1, 'PNG', empty.id)).toBeNull()
    } finally {
      renderer.destroy()
    }
  })
})
