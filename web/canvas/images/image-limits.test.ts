import { expect, it, vi } from 'vitest'
import type { CanvasKit } from 'canvaskit-wasm'
import { placedImageSize, preparedImageSize } from './image-limits'
import { prepareImageForVectorizing } from './prepare-image'
import { readPlaceableFile } from './read-placeable-file'

it.each([
  [{ width: 100, height: 50 }, { width: 512, height: 256 }],
  [{ width: 10_000, height: 8_000 }, { width: 4096, height: 3277 }],
  [{ width: 80, height: 10_000 }, { width: 33, height: 4096 }],
  [{ width: 5_000, height: 4_000 }, { width: 4096, height: 3277 }],
  [{ width: 256, height: 4096 }, { width: 256, height: 4096 }],
])('an image of %o is prepared at %o', (size, expected) => {
  expect(preparedImageSize(size)).toEqual(expected)
})

it.each([
  [{ width: 6000, height: 3000 }, { width: 4096, height: 2048 }],
  [{ width: 100, height: 40 }, { width: 100, height: 40 }],
  [{ width: 3000, height: 9000 }, { width: 1365, height: 4096 }],
])('an image of %o is placed at %o', (size, expected) => {
  expect(placedImageSize(size)).toEqual(expected)
})

const be32 = (n: number) => [(n >>> 24) & 255, (n >>> 16) & 255, (n >>> 8) & 255, n & 255]
const HUGE_PNG = Uint8Array.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 73, 72, 68, 82, ...be32(30_000), ...be32(30_000), 8, 6, 0, 0, 0])

it('refuses a PNG whose header claims 30,000 × 30,000 before decoding it', async () => {
  const decode = vi.fn(() => null)
  const ck = { MakeImageFromEncoded: decode } as unknown as CanvasKit
  expect(prepareImageForVectorizing(HUGE_PNG, ck)).toBeNull()
  const file = new File([HUGE_PNG], 'huge.png', { type: 'image/png' })
  expect(await readPlaceableFile(file, ck)).toEqual({ refused: 'too-large', name: 'huge.png' })
  expect(decode).not.toHaveBeenCalled()
})
