/** What a .fig archive is packed from, on the desktop and in a browser alike. */
export interface FigFileParts {
  schemaDeflated: Uint8Array
  kiwiData: Uint8Array
  thumbnailPNG: Uint8Array
  metaJSON: string
  images: { name: string; data: Uint8Array }[]
  figKiwiVersion?: number
}

/** A built-in 1 × 1 RGBA PNG, the thumbnail when no page can be drawn. */
export const FALLBACK_THUMBNAIL_PNG = Uint8Array.from(
  atob('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg=='),
  (c) => c.charCodeAt(0),
)

export function figMetaJSON(now: Date = new Date()): string {
  return JSON.stringify({ version: 1, app: 'Brivel Design', createdAt: now.toISOString() })
}

const IMAGE_KEY = /^[0-9a-fA-F]{2,128}$/

/** Archive entries of the document's images; a key that is not hexadecimal could name a path and is refused. */
export function imageEntries(images: Iterable<[string, Uint8Array]>): FigFileParts['images'] {
  return [...images].map(([key, data]) => {
    if (!IMAGE_KEY.test(key)) throw new Error(`Image key is not a hexadecimal hash: ${JSON.stringify(key.slice(0, 80))}`)
    return { name: `images/${key}`, data }
  })
}
