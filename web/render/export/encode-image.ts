// Encoding a rendered image as PNG, JPEG or WebP, with the browser's encoder as the fallback for the lossy two.
import type { CanvasKit, Image } from 'canvaskit-wasm'

export type RasterFormat = 'PNG' | 'JPG' | 'WEBP'

export const defaultQuality = (format: RasterFormat) => (format === 'PNG' ? 100 : 90)

const MIME: Record<Exclude<RasterFormat, 'PNG'>, string> = { JPG: 'image/jpeg', WEBP: 'image/webp' }

/** The pixels encoded by a 2D canvas of the page; null outside a page or when the browser cannot encode the type. */
export function encodeRasterFallback(pixels: Uint8Array, width: number, height: number, format: RasterFormat, quality: number): Uint8Array | null {
  if (format === 'PNG' || typeof document === 'undefined') return null
  try {
    const canvas = document.createElement('canvas')
    canvas.width = width
    canvas.height = height
    const context = canvas.getContext('2d')
    if (!context) return null
    context.putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0)
    const type = MIME[format]
    const url = canvas.toDataURL(type, quality / 100)
    const prefix = `data:${type};base64,`
    if (!url.startsWith(prefix)) return null
    return Uint8Array.from(atob(url.slice(prefix.length)), (character) => character.charCodeAt(0))
  } catch (error) {
    console.warn('Raster encode fallback failed:', error)
    return null
  }
}

/** Unpremultiplied RGBA pixels of the image, or null when they cannot be read. */
export function readRgba(ck: CanvasKit, image: Image): Uint8Array | null {
  const pixels = image.readPixels(0, 0, {
    width: image.width(),
    height: image.height(),
    colorType: ck.ColorType.RGBA_8888,
    alphaType: ck.AlphaType.Unpremul,
    colorSpace: ck.ColorSpace.SRGB,
  })
  return pixels instanceof Uint8Array ? pixels : null
}

export function encodeImage(ck: CanvasKit, image: Image, format: RasterFormat, quality = defaultQuality(format)): Uint8Array | null {
  const type = format === 'JPG' ? ck.ImageFormat.JPEG : format === 'WEBP' ? ck.ImageFormat.WEBP : ck.ImageFormat.PNG
  const bytes = image.encodeToBytes(type, quality)
  if (bytes || format === 'PNG') return bytes
  const pixels = readRgba(ck, image)
  return pixels && encodeRasterFallback(pixels, image.width(), image.height(), format, quality)
}
