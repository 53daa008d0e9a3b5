import { expect, it } from 'vitest'
import { initCanvasKit } from '../../render/canvaskit/init-canvaskit'
import { pngBytes } from '../../render/test-support/make-png'
import { readImageHeader } from './image-header'
import { prepareImageForVectorizing } from './prepare-image'

const ck = await initCanvasKit()

it('prepares a 100 × 50 image as a 512 × 256 PNG that decodes to that size', () => {
  const prepared = prepareImageForVectorizing(pngBytes(100, 50, [0, 128, 255, 255]), ck)!
  expect(prepared).toMatchObject({ originalWidth: 100, originalHeight: 50, width: 512, height: 256 })
  expect(readImageHeader(prepared.pngBytes)).toEqual({ format: 'png', width: 512, height: 256 })
  const decoded = ck.MakeImageFromEncoded(prepared.pngBytes)!
  expect(Array.from(decoded.readPixels(300, 100, { width: 1, height: 1, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB })!)).toEqual([0, 128, 255, 255])
  decoded.delete()
})

it.each([
  ['bytes that do not decode', Uint8Array.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 0, 9, 0, 0, 0, 9, 8, 6, 0, 0, 0, 1, 2, 3])],
  ['no image at all', new TextEncoder().encode('not an image')],
])('gives nothing for %s', (_, bytes) => {
  expect(prepareImageForVectorizing(bytes, ck)).toBeNull()
})
