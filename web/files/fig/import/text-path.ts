import type { Rect } from '../../../model/graph/nodes/basic-types'
import { geometryBounds, transformGeometryPaths } from '../../../model/graph/geometry/commands-blob'
import type { NodeChanges } from '../../../model/graph/nodes/node-types'
import type { TextPathData } from '../../../model/graph/nodes/text-types'
import { blobAt } from './geometry'
import { num, rec, type Rec } from './kiwi-values'
import { ownPluginJSON } from './own-plugin-data'
import { decodeVectorNetworkBlob } from './vector-network-blob'

function pathData(change: Rec, blobs: Uint8Array[]): TextPathData | null {
  const vectorData = rec(change.vectorData)
  const normalized = rec(vectorData?.normalizedSize)
  const nx = num(normalized?.x, 0)
  const ny = num(normalized?.y, 0)
  const blob = blobAt(blobs, vectorData?.vectorNetworkBlob)
  if (!vectorData || !blob || nx <= 0 || ny <= 0) return null
  try {
    const start = rec(change.textPathStart)
    return {
      network: decodeVectorNetworkBlob(blob, vectorData.styleOverrideTable),
      normalizedSize: { x: nx, y: ny },
      tValue: num(start?.tValue, 0),
      forward: start?.forward !== false,
    }
  } catch {
    return null
  }
}

/**
 * Text set on a path: the path itself, and a node grown to hold every glyph and outline that sticks
 * out of the stored box (the box the path was laid out in is kept as `textPathBox`).
 */
export function textPathFieldsOf(change: Rec, fields: NodeChanges, blobs: Uint8Array[]): NodeChanges {
  const width = fields.width ?? 100
  const height = fields.height ?? 100
  let box: Rect = { x: 0, y: 0, width, height }
  const out: NodeChanges = { textPathData: pathData(change, blobs) }
  let left = 0, top = 0, right = 0, bottom = 0
  const include = (minX: number, minY: number, maxX: number, maxY: number) => {
    left = Math.max(left, -minX)
    top = Math.max(top, -minY)
    right = Math.max(right, maxX - width)
    bottom = Math.max(bottom, maxY - height)
  }
  const outline = geometryBounds([...(fields.fillGeometry ?? []), ...(fields.strokeGeometry ?? [])])
  if (outline) include(outline.x, outline.y, outline.x + outline.width, outline.y + outline.height)
  for (const glyph of fields.derivedTextGlyphs ?? []) {
    include(glyph.x - 0.25 * glyph.fontSize, glyph.y - glyph.fontSize, glyph.x + glyph.fontSize, glyph.y + 0.35 * glyph.fontSize)
  }
  const grow = (d: number) => (d > 0 ? d + 1 : 0)
  const [gl, gt, gr, gb] = [grow(left), grow(top), grow(right), grow(bottom)]
  if (gl || gt || gr || gb) {
    Object.assign(out, {
      x: (fields.x ?? 0) - gl,
      y: (fields.y ?? 0) - gt,
      width: width + gl + gr,
      height: height + gt + gb,
      fillGeometry: transformGeometryPaths(fields.fillGeometry ?? [], 1, 0, 0, 1, gl, gt),
      strokeGeometry: transformGeometryPaths(fields.strokeGeometry ?? [], 1, 0, 0, 1, gl, gt),
      derivedTextGlyphs: fields.derivedTextGlyphs?.map((glyph) => ({ ...glyph, x: glyph.x + gl, y: glyph.y + gt })) ?? null,
    })
    box = { x: gl, y: gt, width, height }
  }
  const own = rec(ownPluginJSON(change, 'textPathBox'))
  const ox = num(own?.x, null), oy = num(own?.y, null), ow = num(own?.width, null), oh = num(own?.height, null)
  if (ox !== null && oy !== null && ow !== null && oh !== null && ow > 0 && oh > 0) {
    box = { x: box.x + ox, y: box.y + oy, width: ow, height: oh }
  }
  out.textPathBox = box
  return out
}
