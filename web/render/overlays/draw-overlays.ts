// The editor's marks over the scene, in screen pixels, in drawing order: labels, hover, entered container,
// selection (with measurements), activity marks, guides, snap lines, marquee, insertion indicator, auto-layout
// hover, point editing, the pen, collaborators, then the rulers.
import type { Canvas } from 'canvaskit-wasm'
import type { EditorState } from '../../model/editor/editor-state'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { MARQUEE_FILL_ALPHA, SELECTION_COLOR, SNAP_GUIDE_COLOR } from '../renderer/overlay-style'
import { drawAutoLayoutHover } from './draw-auto-layout-hover'
import { drawGuides } from './draw-guides'
import { drawEnteredContainer, drawHoverHighlight } from './draw-hover'
import { drawComponentLabels, drawSectionTitles } from './draw-labels'
import { drawMarks } from './draw-marks'
import { drawMeasurements, drawRedline } from './draw-measurements'
import { drawNodeEditOverlay } from './draw-node-edit'
import { drawPenOverlay } from './draw-pen'
import { drawRemoteCursors } from './draw-remote-cursors'
import { drawRulers, rulerColors, type RulerMark } from './draw-rulers'
import { drawSelection } from './draw-selection'
import { drawTextEditOverlay, type TextEditView } from './draw-text-edit'
import { guideScreenSegment, type GuideViewport } from './guide-geometry'
import { boxOfPoints, screenCorners, type ScreenView } from './overlay-geometry'
import { fillWith, strokeWith } from './overlay-paint'

export type OverlayState = Pick<
  EditorState,
  | 'panX'
  | 'panY'
  | 'zoom'
  | 'selectedIds'
  | 'hoveredNodeId'
  | 'measurementMode'
  | 'enteredContainerId'
  | 'editingTextId'
  | 'snapGuides'
  | 'rotationPreview'
  | 'guides'
  | 'marquee'
  | 'layoutInsertIndicator'
  | 'autoLayoutHover'
  | 'nodeEditState'
  | 'penState'
  | 'penCursorX'
  | 'penCursorY'
  | 'remoteCursors'
  | 'rulerTheme'
>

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

/** The dragged guide's position, else the selected one's and a different hovered one's, for the rulers. */
function guideRulerMarks(graph: SceneGraph, state: OverlayState, view: GuideViewport): RulerMark[] {
  const mark = (ownerId: string, axis: 'x' | 'y', position: number): RulerMark[] => {
    const owner = graph.getNode(ownerId)
    if (!owner || !Number.isFinite(position)) return []
    const segment = guideScreenSegment(graph, owner, { axis, position }, view)
    return [{ axis, screen: axis === 'x' ? segment.x1 : segment.y1, value: position }]
  }
  const { preview, selected, hovered } = state.guides
  if (preview) return mark(preview.ownerId, preview.axis, preview.position)
  const refMark = (ref: typeof selected) => {
    const guide = ref ? graph.getNode(ref.ownerId)?.guides?.find((g) => g.id === ref.guideId) : undefined
    return ref && guide ? mark(ref.ownerId, guide.axis, guide.position) : []
  }
  const same = selected && hovered && selected.ownerId === hovered.ownerId && selected.guideId === hovered.guideId
  return [...refMark(selected), ...(same ? [] : refMark(hovered))]
}

/** Draws on a canvas already scaled to CSS pixels. */
export function drawOverlays(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, state: OverlayState, now: number, textEditor: TextEditView | null = null): void {
  const view: ScreenView = { panX: state.panX, panY: state.panY, zoom: state.zoom > 0 ? state.zoom : 1 }
  const guideView: GuideViewport = { ...view, width: r.viewportWidth, height: r.viewportHeight }
  const node = (id: string | null | undefined) => (typeof id === 'string' ? graph.getNode(id) : undefined)
  r.labels.update(graph, r.pageId, r.labelSceneVersion)
  r.profiler.beginPhase('render:sectionTitles')
  drawSectionTitles(r, canvas, graph, view)
  r.profiler.endPhase('render:sectionTitles')
  r.profiler.beginPhase('render:componentLabels')
  drawComponentLabels(r, canvas, graph, view)
  r.profiler.endPhase('render:componentLabels')

  const edited = state.nodeEditState ? node(state.nodeEditState.nodeId as string) : undefined
  const editing = !!state.editingTextId || !!state.nodeEditState || !!state.penState
  const measuring = state.measurementMode !== 'off' && !editing
  const hovered = node(state.hoveredNodeId)
  if (hovered && !measuring && hovered.id !== edited?.id) drawHoverHighlight(r, canvas, graph, view, hovered)
  const entered = node(state.enteredContainerId)
  if (entered) drawEnteredContainer(r, canvas, graph, view, entered)
  r.profiler.beginPhase('render:selection')
  const editedText = node(state.editingTextId)
  drawSelection(r, canvas, graph, view, state.selectedIds, { editedId: edited?.id ?? editedText?.id ?? null, rotationPreview: state.rotationPreview })
  const selected = [...state.selectedIds].flatMap((id) => node(id) ?? [])
  if (measuring && hovered) drawMeasurements(r, canvas, graph, view, selected, hovered)
  r.profiler.endPhase('render:selection')
  if (editedText) drawTextEditOverlay(r, canvas, graph, view, editedText, textEditor)
  drawMarks(r, canvas, graph, view, r.marks, now)
  drawRedline(r, canvas, view, state.guides.redline)
  drawGuides(r, canvas, graph, guideView, r.labels.guideOwners, state.guides)
  drawSnapLines(r, canvas, view, state.snapGuides)
  drawMarquee(r, canvas, view, state.marquee)
  drawInsertIndicator(r, canvas, view, state.layoutInsertIndicator)
  if (state.autoLayoutHover && !measuring) drawAutoLayoutHover(r, canvas, graph, view, state.autoLayoutHover)
  if (edited && state.nodeEditState) drawNodeEditOverlay(r, canvas, graph, view, edited, state.nodeEditState)
  if (state.penState) {
    const cursor = state.penCursorX !== null && state.penCursorY !== null ? { x: state.penCursorX, y: state.penCursorY } : null
    drawPenOverlay(r, canvas, view, state.penState, cursor)
  }
  drawRemoteCursors(r, canvas, graph, view, state.remoteCursors)
  if (!r.showRulers) return
  r.profiler.beginPhase('render:rulers')
  const corners = selected.flatMap((n: SceneNode) => screenCorners(view, graph, n))
  drawRulers(r, canvas, view, r.viewportWidth, r.viewportHeight, corners.length > 0 ? boxOfPoints(corners) : null, rulerColors(state.rulerTheme), guideRulerMarks(graph, state, guideView))
  r.profiler.endPhase('render:rulers')
}
