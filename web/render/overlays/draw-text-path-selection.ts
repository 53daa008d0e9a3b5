// The selection of text set on a path: the band around its glyphs, the dashed box fitted to them with its
// handles, the path itself, a cross at the box's centre and a handle where the text starts.
import type { Canvas } from 'canvaskit-wasm'
import type { Rect } from '../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { TextPathData } from '../../model/graph/nodes/text-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { mapPoints } from '../../model/graph/geometry/matrix'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { OUTLINE_ALPHA, SELECTION_COLOR } from '../renderer/overlay-style'
import { fitTextPathBox, pointAtLength, sampleTextPath, textPathOutline, textPathSvgData, type SampledTextPath } from '../text/text-path'
import { polygonPath, screenMatrix, strokePolygon, type ScreenView } from './overlay-geometry'
import { fillWith, strokeWith } from './overlay-paint'
import { drawHandle, drawHandles } from './selection-handles'

const BAND_FILL_ALPHA = 0.16
const CROSS = 6

export interface TextPathSelection {
  data: TextPathData
  path: SampledTextPath
  /** The box fitted to the glyphs, in the node's local units. */
  box: Rect
}

/** What a selected text on a measurable path shows; null for any other node. */
export function textPathSelection(node: SceneNode): TextPathSelection | null {
  const { textPathData: data, textPathBox: box } = node
  const path = data && box ? sampleTextPath(textPathSvgData(data, box)) : undefined
  if (!data || !box || !path) return null
  const fitted = node.derivedTextGlyphs?.length ? fitTextPathBox(data, box, node.derivedTextGlyphs) : box
  return { data, path, box: [fitted.x, fitted.y, fitted.width, fitted.height].every(Number.isFinite) ? fitted : box }
}

export function drawTextPathSelection(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: ScreenView, node: SceneNode, { data, path, box }: TextPathSelection): void {
  const m = screenMatrix(view, graph, node)
  const band = node.textPathBox && node.derivedTextGlyphs?.length ? textPathOutline(data, node.textPathBox, node.derivedTextGlyphs, path) : undefined
  if (band) {
    const shape = polygonPath(r.ck, mapPoints(m, band))
    canvas.drawPath(shape, fillWith(r, SELECTION_COLOR, BAND_FILL_ALPHA))
    canvas.drawPath(shape, strokeWith(r, SELECTION_COLOR))
    shape.delete()
  }
  const corners = mapPoints(m, [box.x, box.y, box.x + box.width, box.y, box.x + box.width, box.y + box.height, box.x, box.y + box.height])
  strokePolygon(r.ck, canvas, corners, strokeWith(r, SELECTION_COLOR, OUTLINE_ALPHA, 1, [4, 4]))
  drawHandles(r, canvas, corners, SELECTION_COLOR, false)
  const count = Math.max(64, Math.min(1024, Math.ceil(path.length)))
  const samples: number[] = []
  for (let k = 0; k <= count; k++) {
    const point = path.measurer.getPointAtLength((path.length * k) / count)
    samples.push(point.x, point.y)
  }
  const builder = new r.ck.PathBuilder()
  builder.addPolygon(mapPoints(m, samples), false)
  const line = builder.detachAndDelete()
  canvas.drawPath(line, strokeWith(r, SELECTION_COLOR))
  line.delete()
  const [cx = 0, cy = 0] = mapPoints(m, [box.x + box.width / 2, box.y + box.height / 2])
  canvas.drawLine(cx - CROSS, cy, cx + CROSS, cy, strokeWith(r, SELECTION_COLOR))
  canvas.drawLine(cx, cy - CROSS, cx, cy + CROSS, strokeWith(r, SELECTION_COLOR))
  const t = Number.isFinite(data.tValue) ? Math.min(1, Math.max(0, data.tValue)) : 0
  const start = pointAtLength(path, t * path.length)
  const [sx = 0, sy = 0] = mapPoints(m, [start.x, start.y])
  drawHandle(r, canvas, sx, sy, SELECTION_COLOR)
}
