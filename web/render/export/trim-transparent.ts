// The box of an image's pixels that are not fully transparent.
export interface PixelBox {
  left: number
  top: number
  right: number
  bottom: number
}

/** The box of pixels with alpha above 0 in unpremultiplied RGBA; null when every pixel is transparent. */
export function opaqueBox(pixels: Uint8Array, width: number, height: number): PixelBox | null {
  let left = width
  let top = height
  let right = -1
  let bottom = -1
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      if (pixels[(y * width + x) * 4 + 3] === 0) continue
      if (x < left) left = x
      if (x > right) right = x
      if (y < top) top = y
      if (y > bottom) bottom = y
    }
  }
  return right < 0 ? null : { left, top, right: right + 1, bottom: bottom + 1 }
}

/** The crop to make: only when some transparent margin is at least 2 pixels wide. */
export function trimBox(pixels: Uint8Array, width: number, height: number): PixelBox | null {
  const box = opaqueBox(pixels, width, height)
  if (!box) return null
  const margin = Math.max(box.left, box.top, width - box.right, height - box.bottom)
  return margin >= 2 ? box : null
}
