// Strokes of plain and rounded boxes and full ovals drawn with the engine's rectangle and oval calls rather than by
// stroking an outline path: the same geometry, cheaper to draw, differing only in the coverage of edge pixels (the
// rectangle call covers them exactly, the path rasteriser in steps). A square box's inside stroke is a centred
// stroke of the box inset by half the weight, its outside one of the box outset by it. Everything else (dashes,
// rounded or smoothed boxes stroked off centre, arcs, ovals stroked off centre) is left to the outline path.
import type { Canvas } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { Stroke, StrokeAlign } from '../../model/graph/nodes/paint-types'
import { hasCornerRadius } from '../geometry/corner-radii'
import type { CanvasRenderer } from './canvas-renderer'
import { scratchRect, scratchRRect } from './scratch-shapes'
import { dashPatternOf } from './stroke-paint'

const BOX_TYPES = new Set(['RECTANGLE', 'ROUNDED_RECTANGLE', 'FRAME', 'COMPONENT', 'INSTANCE'])

/** The least mitre limit that keeps a square corner sharp (a mitre of √2 times the weight). */
const SQUARE_MITRE = 1.5

/** Whether a mitre join keeps the box's square corners sharp. */
const keepsMitre = (node: SceneNode, stroke: Stroke) => (stroke.join ?? node.strokeJoin) === 'MITER' && (node.strokeMiterLimit > 0 ? node.strokeMiterLimit : 4) >= SQUARE_MITRE

/** Shape calls draw only boxes of a size: an empty or unbounded one is stroked as its outline path. */
const hasArea = (node: SceneNode) => node.width > 0 && node.height > 0 && Number.isFinite(node.width) && Number.isFinite(node.height)

/**
 * Whether the solid stroke of a square box is drawn as a rectangle the engine maps to the device before stroking
 * (a mitre join on its corners): such a stroke moves as exactly as the box does (moved-leaves.ts).
 */
export function strokesAsDeviceRect(node: SceneNode, stroke: Stroke): boolean {
  if (!hasArea(node) || !BOX_TYPES.has(node.type) || hasCornerRadius(node) || node.independentStrokeWeights || dashPatternOf(stroke, node)) return false
  const align = stroke.align ?? 'CENTER'
  if (align === 'INSIDE') return stroke.weight <= Math.min(node.width, node.height) / 2
  return keepsMitre(node, stroke)
}

function drawBoxStroke(r: CanvasRenderer, canvas: Canvas, node: SceneNode, stroke: Stroke, align: StrokeAlign, weight: number, dx: number, dy: number): boolean {
  const ck = r.ck
  const state = r.strokeState
  const paint = r.strokePaint
  const { width, height } = node
  if (hasCornerRadius(node)) {
    // Rounded boxes only centred: an inset or outset one strokes its corners a little off the clipped outline's.
    if (align !== 'CENTER' || node.cornerSmoothing > 0) return false
    state.setWidth(weight)
    canvas.drawRRect(scratchRRect(node, dx, dy), paint)
    return true
  }
  const half = weight / 2
  if (align === 'CENTER') {
    state.setWidth(weight)
    canvas.drawRect4f(dx, dy, dx + width, dy + height, paint)
  } else if (align === 'INSIDE') {
    // The inset box's outer edge is the box's own, square under a mitre whatever the stroke's join.
    if (weight > Math.min(width, height) / 2) return false
    state.setWidth(weight)
    state.setJoin(ck.StrokeJoin.Miter)
    state.setMiter(Math.max(SQUARE_MITRE, node.strokeMiterLimit))
    canvas.drawRect4f(dx + half, dy + half, dx + width - half, dy + height - half, paint)
  } else {
    // The outside edge keeps the join: square under a mitre, round of the weight's radius under a round join.
    const [left, top, right, bottom] = [dx - half, dy - half, dx + width + half, dy + height + half]
    state.setWidth(weight)
    if (keepsMitre(node, stroke)) canvas.drawRect4f(left, top, right, bottom, paint)
    else if ((stroke.join ?? node.strokeJoin) === 'ROUND') canvas.drawRRect(ck.RRectXY(ck.LTRBRect(left, top, right, bottom), half, half), paint)
    else return false
  }
  return true
}

/** An oval's centred stroke: the parallels of an oval are no ovals, and a circle's came out a little off the path's. */
function drawOvalStroke(r: CanvasRenderer, canvas: Canvas, node: SceneNode, align: StrokeAlign, weight: number, dx: number, dy: number): boolean {
  if (align !== 'CENTER') return false
  r.strokeState.setWidth(weight)
  canvas.drawOval(scratchRect(dx, dy, dx + node.width, dy + node.height), r.strokePaint)
  return true
}

/**
 * Draws the solid stroke of a plain or rounded box or a full oval, its paint prepared, with the engine's own
 * shape calls, moved by (dx, dy); false, drawing nothing, for any other node or stroke.
 */
export function drawSimpleStroke(r: CanvasRenderer, canvas: Canvas, node: SceneNode, stroke: Stroke, align: StrokeAlign, weight: number, dx = 0, dy = 0): boolean {
  if (!hasArea(node)) return false
  if (node.type === 'ELLIPSE') return !node.arcData && drawOvalStroke(r, canvas, node, align, weight, dx, dy)
  return BOX_TYPES.has(node.type) && drawBoxStroke(r, canvas, node, stroke, align, weight, dx, dy)
}
