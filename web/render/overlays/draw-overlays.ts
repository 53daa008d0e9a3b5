// The editor's marks over the scene, in screen pixels, in drawing order: hover, entered container,
// selection, activity marks, snap lines, marquee, insertion indicator, then the rulers.
import type { Canvas } from 'canvaskit-wasm'
import type { EditorState } from '../../model/editor/editor-state'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { COMPONENT_COLOR, MARQUEE_FILL_ALPHA, OUTLINE_ALPHA, SELECTION_COLOR, SNAP_GUIDE_COLOR } from '../renderer/overlay-style'
import { drawMarks } from './draw-marks'
import { drawRulers } from './draw-rulers'
import { drawSelection } from './draw-selection'
import { boxOfPoints, screenCorners, strokePolygon, type ScreenView } from './overlay-geometry'
import { fillWith, strokeWith } from './overlay-paint'

export type OverlayState = Pick<
  EditorState,
  'panX' | 'panY' | 'zoom' | 'selectedIds' | 'hoveredNodeId' | 'measurementMode' | 'enteredContainerId' | 'snapGuides' | 'marquee' | 'layoutInsertIndicator' | 'nodeEditState'
>

const COMPONENT_TYPES = new Set(['COMPONENT', 'COMPONENT_SET', 'INSTANCE'])

function drawHover(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: ScreenView, state: OverlayState): void {
  const node = state.hoveredNodeId ? graph.getNode(state.hoveredNodeId) : undefined
  const editedId = (state.nodeEditState as { nodeId?: unknown } | null)?.nodeId
  if (!node || node.id === editedId || (state.measurementMode !== 'off' && state.selectedIds.size > 0)) return
  strokePolygon(r.ck, canvas, screenCorners(view, graph, node), strokeWith(r, COMPONENT_TYPES.has(node.type) ? COMPONENT_COLOR : SELECTION_COLOR))
}

function drawEnteredContainer(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: ScreenView, id: string | null): void {
  const node = id ? graph.getNode(id) : undefined
  if (node) strokePolygon(r.ck, canvas, screenCorners(view, graph, node), strokeWith(r, SELECTION_COLOR, OUTLINE_ALPHA, 1, [4, 4]))
}

function drawSnapLines(r: CanvasRenderer, canvas: Canvas, view: ScreenView, guides: readonly Record<string, unknown>[]): void {
  const paint = strokeWith(r, SNAP_GUIDE_COLOR)
  for (const guide of guides) {
    const [position, from, to] = [guide.position, guide.from, guide.to].map(Number) as [number, number, number]
    if (guide.axis === 'x') canvas.drawLine(position * view.zoom + view.panX, from * view.zoom + view.panY, position * view.zoom + view.panX, to * view.zoom + view.panY, paint)
    else canvas.drawLine(from * view.zoom + view.panX, position * view.zoom + view.panY, to * view.zoom + view.panX, position * view.zoom + view.panY, paint)
  }
}

function drawMarquee(r: CanvasRenderer, canvas: Canvas, view: ScreenView, marquee: OverlayState['marquee']): void {
  if (!marquee) return
  const rect = r.ck.XYWHRect(marquee.x * view.zoom + view.panX, marquee.y * view.zoom + view.panY, marquee.width * view.zoom, marquee.height * view.zoom)
  canvas.drawRect(rect, fillWith(r, SELECTION_COLOR, MARQUEE_FILL_ALPHA))
  canvas.drawRect(rect, strokeWith(r, SELECTION_COLOR))
}

function drawInsertIndicator(r: CanvasRenderer, canvas: Canvas, view: ScreenView, indicator: OverlayState['layoutInsertIndicator']): void {
  if (!indicator) return
  const x = indicator.x * view.zoom + view.panX
  const y = indicator.y * view.zoom + view.panY
  const length = indicator.length * view.zoom
  const paint = strokeWith(r, SELECTION_COLOR, 1, 2)
  if (indicator.direction === 'HORIZONTAL') canvas.drawLine(x, y, x + length, y, paint)
  else canvas.drawLine(x, y, x, y + length, paint)
}

/** Draws on a canvas already scaled to CSS pixels. */
export function drawOverlays(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, state: OverlayState, now: number): void {
  const view: ScreenView = { panX: state.panX, panY: state.panY, zoom: state.zoom > 0 ? state.zoom : 1 }
  drawHover(r, canvas, graph, view, state)
  drawEnteredContainer(r, canvas, graph, view, state.enteredContainerId)
  drawSelection(r, canvas, graph, view, state.selectedIds)
  drawMarks(r, canvas, graph, view, r.marks, now)
  drawSnapLines(r, canvas, view, state.snapGuides)
  drawMarquee(r, canvas, view, state.marquee)
  drawInsertIndicator(r, canvas, view, state.layoutInsertIndicator)
  if (!r.showRulers) return
  const selected = [...state.selectedIds].flatMap((id) => {
    const node = graph.getNode(id)
    return node ? screenCorners(view, graph, node) : []
  })
  drawRulers(r, canvas, view, r.viewportWidth, r.viewportHeight, selected.length > 0 ? boxOfPoints(selected) : null)
}
