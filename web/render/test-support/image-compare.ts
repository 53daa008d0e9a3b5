// Comparing two pictures: structural similarity (SSIM) of their luminance and the mean absolute error of their
// channels, both over the pictures composited on white.
import type { CanvasKit } from 'canvaskit-wasm'

export interface Rgba {
  width: number
  height: number
  /** Unpremultiplied RGBA, 8 bits a channel. */
  data: Uint8Array
}

export function decodePng(ck: CanvasKit, bytes: Uint8Array): Rgba {
  const image = ck.MakeImageFromEncoded(bytes)
  if (!image) throw new Error('Not a decodable image')
  try {
    const width = image.width()
    const height = image.height()
    const data = image.readPixels(0, 0, { width, height, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB })
    if (!(data instanceof Uint8Array)) throw new Error('Pixels could not be read')
    return { width, height, data }
  } finally {
    image.delete()
  }
}

/** Channel values in 0..1 over white, 3 a pixel. */
function onWhite(image: Rgba): Float64Array {
  const out = new Float64Array(image.width * image.height * 3)
  for (let k = 0; k < image.width * image.height; k++) {
    const alpha = image.data[k * 4 + 3]! / 255
    for (let c = 0; c < 3; c++) out[k * 3 + c] = (image.data[k * 4 + c]! / 255) * alpha + (1 - alpha)
  }
  return out
}

function sameSize(a: Rgba, b: Rgba): void {
  if (a.width !== b.width || a.height !== b.height) throw new Error(`Sizes differ: ${a.width}×${a.height} and ${b.width}×${b.height}`)
}

/** Mean absolute difference of the channels, 0..1. */
export function meanAbsoluteError(a: Rgba, b: Rgba): number {
  sameSize(a, b)
  const x = onWhite(a)
  const y = onWhite(b)
  let sum = 0
  for (let k = 0; k < x.length; k++) sum += Math.abs(x[k]! - y[k]!)
  return sum / x.length
}

function luminance(image: Rgba): Float64Array {
  const rgb = onWhite(image)
  const out = new Float64Array(image.width * image.height)
  for (let k = 0; k < out.length; k++) out[k] = 0.299 * rgb[k * 3]! + 0.587 * rgb[k * 3 + 1]! + 0.114 * rgb[k * 3 + 2]!
  return out
}

/** Mean SSIM over 8 × 8 windows with a stride of 4 (constants of the usual definition for a range of 1). */
export function ssim(a: Rgba, b: Rgba, window = 8, stride = 4): number {
  sameSize(a, b)
  const x = luminance(a)
  const y = luminance(b)
  const c1 = 0.01 ** 2
  const c2 = 0.03 ** 2
  let total = 0
  let count = 0
  for (let top = 0; top + window <= a.height; top += stride) {
    for (let left = 0; left + window <= a.width; left += stride) {
      let mx = 0
      let my = 0
      for (let j = 0; j < window; j++) for (let i = 0; i < window; i++) {
        const k = (top + j) * a.width + left + i
        mx += x[k]!
        my += y[k]!
      }
      const n = window * window
      mx /= n
      my /= n
      let vx = 0
      let vy = 0
      let cov = 0
      for (let j = 0; j < window; j++) for (let i = 0; i < window; i++) {
        const k = (top + j) * a.width + left + i
        const dx = x[k]! - mx
        const dy = y[k]! - my
        vx += dx * dx
        vy += dy * dy
        cov += dx * dy
      }
      vx /= n - 1
      vy /= n - 1
      cov /= n - 1
      total += ((2 * mx * my + c1) * (2 * cov + c2)) / ((mx * mx + my * my + c1) * (vx + vy + c2))
      count++
    }
  }
  return count > 0 ? total / count : 1
}
