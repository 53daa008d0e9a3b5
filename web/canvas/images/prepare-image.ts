// An image made ready for the outside vectorizing service: a PNG within the service's size limits.
import type { CanvasKit, Image, Surface } from 'canvaskit-wasm'
import { readImageHeader } from './image-header'
import { decodableSize, MAX_PREPARED_PNG_BYTES, preparedImageSize } from './image-limits'

export interface PreparedImage {
  pngBytes: Uint8Array
  originalWidth: number
  originalHeight: number
  width: number
  height: number
}

/** PNG bytes of the image at the given size, or null when it cannot be drawn or encoded. */
function encodeAt(ck: CanvasKit, image: Image, width: number, height: number): Uint8Array | null {
  if (width === image.width() && height === image.height()) return image.encodeToBytes(ck.ImageFormat.PNG, 100)
  let surface: Surface | null = null
  let snapshot: Image | null = null
  try {
    surface = ck.MakeSurface(width, height)
    if (!surface) return null
    const canvas = surface.getCanvas()
    canvas.clear(ck.TRANSPARENT)
    const paint = new ck.Paint()
    try {
      canvas.drawImageRectOptions(image, ck.XYWHRect(0, 0, image.width(), image.height()), ck.XYWHRect(0, 0, width, height), ck.FilterMode.Linear, ck.MipmapMode.None, paint)
    } finally {
      paint.delete()
    }
    snapshot = surface.makeImageSnapshot()
    return snapshot.encodeToBytes(ck.ImageFormat.PNG, 100)
  } finally {
    snapshot?.delete()
    surface?.delete()
  }
}

/** The image as a PNG of the prepared size; null without CanvasKit, for undecodable or oversized images, or a PNG over the limit. */
export function prepareImageForVectorizing(bytes: Uint8Array, ck: CanvasKit | null): PreparedImage | null {
  const header = readImageHeader(bytes)
  if (!ck || !header || !decodableSize(header)) return null
  const image = ck.MakeImageFromEncoded(bytes)
  if (!image) return null
  try {
    const original = { width: image.width(), height: image.height() }
    if (!(original.width > 0 && original.height > 0)) return null
    const target = preparedImageSize(original)
    const png = encodeAt(ck, image, target.width, target.height)
    if (!png || png.length === 0 || png.length > MAX_PREPARED_PNG_BYTES) return null
    return { pngBytes: png, originalWidth: original.width, originalHeight: original.height, width: target.width, height: target.height }
  } finally {
    image.delete()
  }
}
