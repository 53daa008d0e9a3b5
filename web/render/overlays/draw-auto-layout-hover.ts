// Marks of an auto-layout frame under the pointer: its in-flow children, the gaps between them and its padding
// bands, hatched when hovered, with a badge of the value about to be edited. Drawn in the frame's own turned
// frame at screen scale.
import type { Canvas } from 'canvaskit-wasm'
import type { AutoLayoutHover } from '../../model/editor/editor-state'
import type { Rect } from '../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { GAP_OVERLAY_COLOR, GAP_OVERLAY_FILL, LAYOUT_OVERLAY_STROKE_WIDTH, PADDING_OVERLAY_COLOR, PADDING_OVERLAY_FILL, SELECTION_COLOR } from '../renderer/overlay-style'
import { inNodeFrame, type ScreenView } from './overlay-geometry'
import { fillWith, strokeWith } from './overlay-paint'
import { drawTextPill } from './text-pill'

const TICK = 24
const HATCH_STEP = 8
const BADGE_OFFSET = 18
const SIDES = ['top', 'bottom', 'left', 'right'] as const
type Side = (typeof SIDES)[number]

/** Gaps between consecutive in-flow children across the content box, in the frame's local units. */
export function layoutGaps(node: SceneNode, children: readonly SceneNode[]): Rect[] {
  if (node.itemSpacing <= 0 || children.length < 2) return []
  const horizontal = node.layoutMode === 'HORIZONTAL'
  const gaps: Rect[] = []
  for (let k = 1; k < children.length; k++) {
    const [a, b] = [children[k - 1]!, children[k]!]
    const start = horizontal ? a.x + a.width : a.y + a.height
    const size = (horizontal ? b.x : b.y) - start
    if (!(size > 0)) continue
    gaps.push(
      horizontal
        ? { x: start, y: node.paddingTop, width: size, height: node.height - node.paddingTop - node.paddingBottom }
        : { x: node.paddingLeft, y: start, width: node.width - node.paddingLeft - node.paddingRight, height: size },
    )
  }
  return gaps
}

function paddingBand(node: SceneNode, side: Side): Rect {
  if (side === 'top') return { x: 0, y: 0, width: node.width, height: node.paddingTop }
  if (side === 'bottom') return { x: 0, y: node.height - node.paddingBottom, width: node.width, height: node.paddingBottom }
  if (side === 'left') return { x: 0, y: 0, width: node.paddingLeft, height: node.height }
  return { x: node.width - node.paddingRight, y: 0, width: node.paddingRight, height: node.height }
}

const paddingOf = (node: SceneNode, side: Side) => ({ top: node.paddingTop, bottom: node.paddingBottom, left: node.paddingLeft, right: node.paddingRight })[side]

export function drawAutoLayoutHover(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: ScreenView, hover: AutoLayoutHover): void {
  const node = graph.getNode(hover.nodeId)
  if (!node || (node.layoutMode !== 'HORIZONTAL' && node.layoutMode !== 'VERTICAL')) return
  const children = graph.getChildren(node.id).filter((child) => child.visible && child.layoutPositioning !== 'ABSOLUTE')
  const gaps = layoutGaps(node, children)
  inNodeFrame(canvas, view, graph, node, (scale) => {
    const screen = (b: Rect): Rect => ({ x: b.x * scale, y: b.y * scale, width: b.width * scale, height: b.height * scale })
    const hatch = (b: Rect, color: typeof GAP_OVERLAY_COLOR, fill: typeof GAP_OVERLAY_FILL) => {
      const rect = r.ck.XYWHRect(b.x, b.y, b.width, b.height)
      canvas.drawRect(rect, fillWith(r, fill, fill.a))
      canvas.save()
      canvas.clipRect(rect, r.ck.ClipOp.Intersect, true)
      const paint = strokeWith(r, color, color.a)
      for (let d = -b.height; d < b.width; d += HATCH_STEP) canvas.drawLine(b.x + d, b.y + b.height, b.x + d + b.height, b.y, paint)
      canvas.restore()
    }
    const badge = (value: number, cx: number, cy: number) => {
      const text = String(Math.round(value))
      drawTextPill(r, canvas, text, cx + BADGE_OFFSET, cy - BADGE_OFFSET, { color: SELECTION_COLOR, padding: 10, height: 22, radius: 5, fontSize: 11, width: Math.max(24, text.length * 8 + 10), textInset: 5 })
    }
    if (hover.kind === 'children') {
      for (const child of children) {
        const b = screen(child)
        canvas.drawRect(r.ck.XYWHRect(b.x, b.y, b.width, b.height), strokeWith(r, SELECTION_COLOR, 1, 1, [4, 4]))
      }
    }
    if (hover.kind === 'spacing' || hover.kind === 'spacing-value') for (const gap of gaps) hatch(screen(gap), GAP_OVERLAY_COLOR, GAP_OVERLAY_FILL)
    const first = gaps[0] && screen(gaps[0])
    if (hover.kind === 'spacing-value' && first) badge(node.itemSpacing, first.x + first.width / 2, first.y + first.height / 2)
    const side = SIDES.find((s) => s === hover.side)
    if ((hover.kind === 'padding' || hover.kind === 'padding-value') && side) {
      const band = screen(paddingBand(node, side))
      hatch(band, PADDING_OVERLAY_COLOR, PADDING_OVERLAY_FILL)
      if (hover.kind === 'padding-value') badge(paddingOf(node, side), band.x + band.width / 2, band.y + band.height / 2)
    }
    // A short tick along the middle of every band and gap shows where each can be grabbed.
    const tick = (b: Rect, color: typeof GAP_OVERLAY_COLOR) => {
      const [cx, cy] = [b.x + b.width / 2, b.y + b.height / 2]
      const paint = strokeWith(r, color, color.a, LAYOUT_OVERLAY_STROKE_WIDTH)
      if (b.width >= b.height) canvas.drawLine(cx - TICK / 2, cy, cx + TICK / 2, cy, paint)
      else canvas.drawLine(cx, cy - TICK / 2, cx, cy + TICK / 2, paint)
    }
    for (const s of SIDES) if (paddingOf(node, s) > 0) tick(screen(paddingBand(node, s)), PADDING_OVERLAY_COLOR)
    for (const gap of gaps) tick(screen(gap), GAP_OVERLAY_COLOR)
  })
}
