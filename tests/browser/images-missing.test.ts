// A document whose images are missing or broken opens, draws placeholders for them and says so once.
import { expect, test } from 'vitest'
import { missingImagesFig } from '../../web/canvas/images/image-test-files'
import { initCanvasKit } from '../../web/render/canvaskit/init-canvaskit'
import { pngBytes } from '../../web/render/test-support/make-png'
import { openApp, useChromium } from './app-page'

const browser = useChromium()

type Store = {
  graph: { getNode(id: string): { name: string; x: number; y: number; width: number; height: number; childIds: string[]; fills: { imageHash?: string }[] } | undefined }
  state: { currentPageId: string; panX: number; panY: number; zoom: number; documentName: string }
}
type AppWindow = { zavezaDudove: { getStore(): Store; openFile(address: string): Promise<void> } }

async function pixelAt(png: Buffer, x: number, y: number): Promise<number[]> {
  const ck = await initCanvasKit()
  const image = ck.MakeImageFromEncoded(new Uint8Array(png))!
  const data = image.readPixels(x, y, { width: 1, height: 1, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB })!
  image.delete()
  return [...data]
}

test('a .fig with a missing and a corrupt image opens with grey placeholders for them and one warning that counts two', async () => {
  const { bytes } = await missingImagesFig(pngBytes(8, 8, [0, 0, 255, 255]))
  const page = await openApp(browser())
  await page.route('**/broken-images.fig', (route) => route.fulfill({ body: Buffer.from(bytes), contentType: 'application/octet-stream' }))
  await page.evaluate(() => (window as unknown as AppWindow).zavezaDudove.openFile('/broken-images.fig'))
  const region = page.getByRole('region', { name: 'Notifications (F8)' })
  await expect.poll(() => region.locator('[data-toast-message]').allTextContents(), { timeout: 15_000 }).toEqual(['2 images in this document could not be loaded and are shown as placeholders'])

  const canvas = page.locator('[data-test-id="canvas-element"]')
  await expect.poll(() => canvas.getAttribute('data-ready'), { timeout: 30_000 }).toBe('1')
  // The preparation box fades out over the canvas after the surface is ready: sample once it is gone.
  await expect.poll(() => page.locator('[data-test-id="canvas-loading"]').count(), { timeout: 30_000 }).toBe(0)
  const centres = await page.evaluate(() => {
    const store = (window as unknown as AppWindow).zavezaDudove.getStore()
    const { panX, panY, zoom, currentPageId } = store.state
    return store.graph.getNode(currentPageId)!.childIds.map((id) => {
      const node = store.graph.getNode(id)!
      return { name: node.name, x: Math.round((node.x + node.width / 2) * zoom + panX), y: Math.round((node.y + node.height / 2) * zoom + panY) }
    })
  })
  expect(centres.map((centre) => centre.name)).toEqual(['missing', 'corrupt', 'good'])
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))))
  const box = (await canvas.boundingBox())!
  const shot = await page.screenshot({ clip: { x: box.x, y: box.y, width: box.width, height: box.height } })
  const [missing, corrupt, good] = await Promise.all(centres.map((centre) => pixelAt(shot, centre.x, centre.y)))
  for (const [red, green, blue] of [missing!, corrupt!]) {
    expect([red, green]).toEqual([blue, blue])
    expect(blue).toBeGreaterThan(150)
  }
  expect(good![2]).toBeGreaterThan(200)
  expect(good![0]).toBeLessThan(60)
  await page.close()
})
