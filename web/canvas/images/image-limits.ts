// How big placed images and images prepared for the vectorizing service may be.

export interface Size {
  width: number
  height: number
}

/** The longest side of a placed image's node, in canvas units. */
export const MAX_PLACED_SIDE = 4096
/** Canvas units between items placed in one row. */
export const PLACED_GAP = 20
/** Images with more pixels than this are refused before any decoding: decoding them would exhaust the page. */
export const MAX_DECODED_PIXELS = 100_000_000

/** Whether a header's size may be decoded at all. */
export const decodableSize = ({ width, height }: Size): boolean => width * height <= MAX_DECODED_PIXELS

export const MIN_PREPARED_SIDE = 256
export const MAX_PREPARED_SIDE = 4096
export const MAX_PREPARED_PIXELS = 16_000_000
export const MAX_PREPARED_PNG_BYTES = 5 * 1024 * 1024

/** A placed image's node size: its pixel size, scaled down to fit the longest side. */
export function placedImageSize({ width, height }: Size): Size {
  if (width <= MAX_PLACED_SIDE && height <= MAX_PLACED_SIDE) return { width, height }
  const scale = Math.min(MAX_PLACED_SIDE / width, MAX_PLACED_SIDE / height)
  return { width: Math.round(width * scale), height: Math.round(height * scale) }
}

/** The pixel size an image is prepared at: small ones upscaled, then capped by side and by pixel count. */
export function preparedImageSize({ width, height }: Size): Size {
  let w = width
  let h = height
  const shorter = Math.min(w, h)
  if (shorter > 0 && shorter < MIN_PREPARED_SIDE) {
    w = Math.round((w * MIN_PREPARED_SIDE) / shorter)
    h = Math.round((h * MIN_PREPARED_SIDE) / shorter)
  }
  const longer = Math.max(w, h)
  if (longer > MAX_PREPARED_SIDE) {
    w = Math.round((w * MAX_PREPARED_SIDE) / longer)
    h = Math.round((h * MAX_PREPARED_SIDE) / longer)
  }
  if (w * h > MAX_PREPARED_PIXELS) {
    const scale = Math.sqrt(MAX_PREPARED_PIXELS / (w * h))
    w = Math.max(1, Math.round(w * scale))
    h = Math.max(1, Math.round(h * scale))
  }
  return { width: w, height: h }
}
