// Reads one dropped or pasted file into what placing needs: a raster's bytes and size, or an SVG's import.
import type { CanvasKit } from 'canvaskit-wasm'
import { parseSvg } from '../../files/svg/svg-import'
import type { VectorImportResult } from '../../files/svg/svg-layers'
import { isPlaceableRaster, isSvgFile, withoutExtension, type FileLike } from './image-files'
import { readImageHeader, type ImageFormat } from './image-header'
import { decodableSize, placedImageSize } from './image-limits'

export type PlaceableItem =
  | { kind: 'raster'; name: string; bytes: Uint8Array; width: number; height: number }
  | { kind: 'svg'; name: string; result: VectorImportResult; width: number; height: number }

export type ReadOutcome = { item: PlaceableItem } | { refused: 'too-large'; name: string } | null

/** Formats CanvasKit decodes; the others (AVIF) are taken on their header's word and drawn as missing where they cannot be. */
const DECODED_FORMATS: ReadonlySet<ImageFormat> = new Set(['png', 'jpeg', 'webp', 'gif'])

function decodes(ck: CanvasKit | null, format: ImageFormat, bytes: Uint8Array): boolean {
  if (!ck || !DECODED_FORMATS.has(format)) return true
  const image = ck.MakeImageFromEncoded(bytes)
  if (!image) return false
  image.delete()
  return true
}

function svgName(name: string): string {
  return name.replace(/\.svg$/i, '') || 'SVG'
}

/** Unreadable, unsupported and undecodable files give null; images too large to decode are refused by their header. */
export async function readPlaceableFile(file: FileLike, ck: CanvasKit | null): Promise<ReadOutcome> {
  try {
    if (isSvgFile(file)) {
      const result = parseSvg(await file.text())
      return result ? { item: { kind: 'svg', name: svgName(file.name), result, width: result.width, height: result.height } } : null
    }
    if (!isPlaceableRaster(file)) return null
    const bytes = new Uint8Array(await file.arrayBuffer())
    const header = readImageHeader(bytes)
    if (!header) return null
    if (!decodableSize(header)) return { refused: 'too-large', name: file.name }
    if (!decodes(ck, header.format, bytes)) return null
    return { item: { kind: 'raster', name: withoutExtension(file.name), bytes, ...placedImageSize(header) } }
  } catch (error) {
    console.warn(`[Images] Could not read ${file.name}:`, error)
    return null
  }
}
