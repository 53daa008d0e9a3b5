// The ruler guides of the page and of its frames, coloured by state; the guide being dragged is replaced by its
// preview, which for a frame's guide also shows dashed across the whole view.
import type { Canvas } from 'canvaskit-wasm'
import type { GuideInteraction, GuideRef } from '../../model/editor/editor-state'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { guideScreenSegment, type GuideViewport, type Segment } from './guide-geometry'
import { strokeWith } from './overlay-paint'

export const GUIDE_IDLE = { r: 0.85, g: 0.29, b: 0.2 }
const IDLE_ALPHA = 0.78
export const GUIDE_HOVERED = { r: 0.96, g: 0.4, b: 0.26 }
export const GUIDE_SELECTED = { r: 0.1, g: 0.45, b: 0.95 }

const isGuide = (ref: GuideRef | null | undefined, ownerId: string, guideId: string) => ref?.ownerId === ownerId && ref.guideId === guideId

export function drawGuides(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: GuideViewport, ownerIds: readonly string[], guides: GuideInteraction): void {
  const line = (s: Segment, color: typeof GUIDE_IDLE, alpha = 1, dashes: number[] | null = null) => canvas.drawLine(s.x1, s.y1, s.x2, s.y2, strokeWith(r, color, alpha, 1, dashes))
  const preview = guides.preview
  for (const ownerId of ownerIds) {
    const owner = graph.getNode(ownerId)
    for (const guide of owner?.guides ?? []) {
      if (!owner || !Number.isFinite(guide.position) || isGuide(preview?.source, ownerId, guide.id)) continue
      const segment = guideScreenSegment(graph, owner, guide, view)
      if (isGuide(guides.selected, ownerId, guide.id)) line(segment, GUIDE_SELECTED)
      else if (isGuide(guides.hovered, ownerId, guide.id)) line(segment, GUIDE_HOVERED)
      else line(segment, GUIDE_IDLE, IDLE_ALPHA)
    }
  }
  const owner = preview && Number.isFinite(preview.position) ? graph.getNode(preview.ownerId) : undefined
  if (!preview || !owner) return
  const segment = guideScreenSegment(graph, owner, preview, view)
  line(segment, GUIDE_SELECTED)
  if (owner.type !== 'CANVAS') line(acrossView(segment, view), GUIDE_SELECTED, 1, [3, 4])
}

/** The segment's line drawn on past both ends, far enough to cross the whole view. */
function acrossView(s: Segment, view: GuideViewport): Segment {
  const dx = s.x2 - s.x1
  const dy = s.y2 - s.y1
  const length = Math.hypot(dx, dy) || 1
  const reach = Math.hypot(view.width, view.height) + Math.hypot(s.x1 - view.width / 2, s.y1 - view.height / 2)
  return { x1: s.x1 - (dx / length) * reach, y1: s.y1 - (dy / length) * reach, x2: s.x1 + (dx / length) * reach, y2: s.y1 + (dy / length) * reach }
}
