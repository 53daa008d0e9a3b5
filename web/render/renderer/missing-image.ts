// What an image fill draws when its bytes are missing from the document or cannot be decoded: a striped
// grey tile, so that the user sees where an image belongs instead of an empty shape.
import type { CanvasKit, Image, Shader } from 'canvaskit-wasm'

const TILE = 12
const BACKGROUND = [229, 229, 229, 255]
const STRIPE = [184, 184, 184, 255]

const tiles = new WeakMap<CanvasKit, Image>()
/** Bytes that failed to decode once; they are not tried again on every frame. */
const undecodable = new WeakSet<Uint8Array>()

export const isKnownUndecodable = (bytes: Uint8Array): boolean => undecodable.has(bytes)
export const markUndecodable = (bytes: Uint8Array): void => void undecodable.add(bytes)

function tile(ck: CanvasKit): Image | null {
  let image = tiles.get(ck)
  if (image) return image
  const pixels = new Uint8Array(TILE * TILE * 4)
  for (let y = 0; y < TILE; y++) {
    for (let x = 0; x < TILE; x++) {
      // Diagonal stripes a quarter of the tile wide.
      pixels.set((x + y) % TILE < TILE / 4 ? STRIPE : BACKGROUND, (y * TILE + x) * 4)
    }
  }
  image = ck.MakeImage({ width: TILE, height: TILE, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB }, pixels, TILE * 4) ?? undefined
  if (image) tiles.set(ck, image)
  return image ?? null
}

/** The placeholder's repeating shader; the caller deletes it. */
export function missingImageShader(ck: CanvasKit): Shader | null {
  return tile(ck)?.makeShaderOptions(ck.TileMode.Repeat, ck.TileMode.Repeat, ck.FilterMode.Nearest, ck.MipmapMode.None) ?? null
}
