// Distances between the selection and a hovered node: the hovered box in the measurement colour and each gap
// as a line with its rounded length in a pill; a dragged guide's redline is drawn the same way.
import type { Canvas } from 'canvaskit-wasm'
import type { Rect } from '../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { absoluteBounds } from '../../model/graph/tree/transform'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { DIMENSION_LABEL_COLOR } from '../renderer/overlay-style'
import { measurementGaps, type Gap } from './measurement-gaps'
import { screenCorners, strokePolygon, toScreenX, toScreenY, type ScreenView } from './overlay-geometry'
import { strokeWith } from './overlay-paint'
import { drawCentredPill } from './text-pill'

const PILL = { color: DIMENSION_LABEL_COLOR, padding: 10, height: 18, radius: 3, fontSize: 11 }

export function drawGap(r: CanvasRenderer, canvas: Canvas, view: ScreenView, gap: Gap): void {
  const [x1, y1, x2, y2] = [toScreenX(view, gap.x1), toScreenY(view, gap.y1), toScreenX(view, gap.x2), toScreenY(view, gap.y2)]
  canvas.drawLine(x1, y1, x2, y2, strokeWith(r, DIMENSION_LABEL_COLOR))
  drawCentredPill(r, canvas, String(Math.round(gap.value)), (x1 + x2) / 2, (y1 + y2) / 2, PILL)
}

function unionOf(boxes: readonly Rect[]): Rect {
  const x = Math.min(...boxes.map((b) => b.x))
  const y = Math.min(...boxes.map((b) => b.y))
  return { x, y, width: Math.max(...boxes.map((b) => b.x + b.width)) - x, height: Math.max(...boxes.map((b) => b.y + b.height)) - y }
}

export function drawMeasurements(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: ScreenView, selected: readonly SceneNode[], hovered: SceneNode): void {
  if (selected.length === 0 || selected.some((node) => node.id === hovered.id)) return
  strokePolygon(r.ck, canvas, screenCorners(view, graph, hovered), strokeWith(r, DIMENSION_LABEL_COLOR))
  const a = unionOf(selected.map((node) => absoluteBounds(node, graph)))
  for (const gap of measurementGaps(a, absoluteBounds(hovered, graph))) drawGap(r, canvas, view, gap)
}

/** A guide's redline {segment {axis, from, to, value, cross}}: along the axis at the cross coordinate. */
export function drawRedline(r: CanvasRenderer, canvas: Canvas, view: ScreenView, redline: Record<string, unknown> | null): void {
  const segment = redline?.segment as { axis?: unknown; from?: unknown; to?: unknown; value?: unknown; cross?: unknown } | undefined
  const [from, to, value, cross] = [segment?.from, segment?.to, segment?.value, segment?.cross].map(Number) as [number, number, number, number]
  if (!segment || ![from, to, value, cross].every(Number.isFinite)) return
  const gap = segment.axis === 'x' ? { x1: from, y1: cross, x2: to, y2: cross, value } : { x1: cross, y1: from, x2: cross, y2: to, value }
  drawGap(r, canvas, view, gap)
}
