// Where documents live in a bucket. Every key below is relative to the bucket.

export const STORAGE_ROOT = 'brivel_design_storage'
export const NAMESPACE_MARKER_KEY = `${STORAGE_ROOT}/.zavezadudove-namespace`
/** These exact characters: other clients compare them. */
export const NAMESPACE_MARKER_BODY = '{"app":"brivel-design","version":1}'
export const CANVASES_PREFIX = `${STORAGE_ROOT}/canvases/`

export const canvasFigKey = (id: string) => `${CANVASES_PREFIX}${id}.fig`
export const canvasMetaKey = (id: string) => `${CANVASES_PREFIX}${id}.meta.json`
/** The thumbnail is kept as the PNG the `.fig` carries, so it is named and typed as a PNG. */
export const canvasThumbKey = (id: string) => `${CANVASES_PREFIX}${id}.thumb.png`
/** Written by earlier clients; removed with the canvas so that nothing is left behind. */
export const legacyCanvasThumbKey = (id: string) => `${CANVASES_PREFIX}${id}.thumb.jpg`
export const THUMBNAIL_CONTENT_TYPE = 'image/png'

/** The canvas id of a `.fig` key directly under the canvases prefix, else null. */
export function canvasIdOfKey(key: string): string | null {
  if (!key.startsWith(CANVASES_PREFIX) || !key.endsWith('.fig')) return null
  const id = key.slice(CANVASES_PREFIX.length, -'.fig'.length)
  return id !== '' && !id.includes('/') ? id : null
}
