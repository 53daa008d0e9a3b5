// The geometry fields of a resized node: the press geometry scaled to the new size. The press values
// are the base, so that a drag back to the starting size also brings back the starting geometry.
import { scaleGeometry, type GeometrySnapshot, type ScalableGeometry } from '../../model/graph/geometry/geometry-snapshot'
import type { Rect } from '../../model/graph/nodes/basic-types'

export function scaledGeometry(orig: GeometrySnapshot, size: Pick<Rect, 'width' | 'height'>): Partial<ScalableGeometry> {
  const base: ScalableGeometry = {
    vectorNetwork: orig.vectorNetwork,
    fillGeometry: orig.fillGeometry,
    strokeGeometry: orig.strokeGeometry,
    derivedTextGlyphs: orig.derivedTextGlyphs,
    strokes: orig.strokes,
    textPathBox: orig.textPathBox,
  }
  return { ...base, ...scaleGeometry(orig, orig.width, orig.height, size.width, size.height) }
}
