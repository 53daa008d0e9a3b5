// Moves and scales the view of the current page. A view change repaints (the scene is unchanged) and is
// announced once; a change that would leave the view unusable is refused, so bad content never loses the view.
import type { Rect } from '../../graph/nodes/basic-types'
import type { EditorContext } from '../editor-context'
import type { ViewportValues } from '../editor-events'
import type { TraceMark } from '../services/trace-mark'

export const ZOOM_MIN = 0.02
export const ZOOM_MAX = 256
const STEP_MIN = 0.75
const STEP_MAX = 1.25
const STEP_DIVISOR = 50
const FIT_MARGIN = 80
const FIT_CEILING = 1

const clamp = (value: number, min: number, max: number) => Math.min(max, Math.max(min, value))

/** Finite pan and a finite zoom above 0. */
export function isUsableView(view: ViewportValues): boolean {
  return Number.isFinite(view.panX) && Number.isFinite(view.panY) && Number.isFinite(view.zoom) && view.zoom > 0
}

/** The box around several boxes (a loop: pages may hold more children than a spread call takes); null for none. */
function unionOf(boxes: readonly Rect[]): Rect | null {
  if (boxes.length === 0) return null
  let [minX, minY, maxX, maxY] = [Infinity, Infinity, -Infinity, -Infinity]
  for (const b of boxes) {
    minX = Math.min(minX, b.x)
    minY = Math.min(minY, b.y)
    maxX = Math.max(maxX, b.x + b.width)
    maxY = Math.max(maxY, b.y + b.height)
  }
  return { x: minX, y: minY, width: maxX - minX, height: maxY - minY }
}

export function createViewportOperations(ctx: Pick<EditorContext, 'state' | 'graph' | 'getViewportSize' | 'requestRepaint' | 'emitEditorEvent'>, traceMark: TraceMark) {
  const { state } = ctx

  /** Applies a view computed from the current one; an unchanged view asks for no repaint, so no frame is drawn. */
  function changeView(compute: (current: ViewportValues) => ViewportValues): void {
    const previous: ViewportValues = { panX: state.panX, panY: state.panY, zoom: state.zoom }
    const next = compute(previous)
    if (isUsableView(next)) {
      state.panX = next.panX
      state.panY = next.panY
      state.zoom = next.zoom
    }
    const current: ViewportValues = { panX: state.panX, panY: state.panY, zoom: state.zoom }
    if (current.panX === previous.panX && current.panY === previous.panY && current.zoom === previous.zoom) return
    ctx.requestRepaint()
    traceMark('viewport:changed', { ...current, previousPanX: previous.panX, previousPanY: previous.panY, previousZoom: previous.zoom })
    ctx.emitEditorEvent('viewport:changed', current, previous)
  }

  function screenToCanvas(sx: number, sy: number): { x: number; y: number } {
    return { x: (sx - state.panX) / state.zoom, y: (sy - state.panY) / state.zoom }
  }

  function setZoomAroundPoint(zoom: number, sx: number, sy: number): void {
    changeView((view) => {
      const next = clamp(zoom, ZOOM_MIN, ZOOM_MAX)
      return { panX: sx - ((sx - view.panX) * next) / view.zoom, panY: sy - ((sy - view.panY) * next) / view.zoom, zoom: next }
    })
  }

  function applyZoom(delta: number, sx: number, sy: number): void {
    setZoomAroundPoint(state.zoom * clamp(Math.exp(-delta / STEP_DIVISOR), STEP_MIN, STEP_MAX), sx, sy)
  }

  function pan(dx: number, dy: number): void {
    changeView((view) => ({ ...view, panX: view.panX + dx, panY: view.panY + dy }))
  }

  /** Centres a canvas rectangle with a margin; never zooms in past 100 %, and has no lower limit. */
  function zoomToBounds(minX: number, minY: number, maxX: number, maxY: number): void {
    const { width: W, height: H } = ctx.getViewportSize()
    const w = maxX - minX + 2 * FIT_MARGIN
    const h = maxY - minY + 2 * FIT_MARGIN
    const zoom = Math.min(W / w, H / h, FIT_CEILING)
    changeView(() => ({
      zoom,
      panX: (W - w * zoom) / 2 - minX * zoom + FIT_MARGIN * zoom,
      panY: (H - h * zoom) / 2 - minY * zoom + FIT_MARGIN * zoom,
    }))
  }

  function zoomToRect(box: Rect | null): void {
    if (box) zoomToBounds(box.x, box.y, box.x + box.width, box.y + box.height)
  }

  /** Fits the current page's children, hidden ones too, by their unrotated boxes. */
  function zoomToFit(): void {
    zoomToRect(unionOf(ctx.graph.getChildren(state.currentPageId).map((n) => ({ x: n.x, y: n.y, width: n.width, height: n.height }))))
  }

  function zoomToLevel(zoom: number): void {
    const { width: W, height: H } = ctx.getViewportSize()
    changeView((view) => {
      const cx = (W / 2 - view.panX) / view.zoom
      const cy = (H / 2 - view.panY) / view.zoom
      const next = clamp(zoom, ZOOM_MIN, ZOOM_MAX)
      return { zoom: next, panX: W / 2 - cx * next, panY: H / 2 - cy * next }
    })
  }

  function zoomTo100(): void {
    zoomToLevel(1)
  }

  function zoomToSelection(): void {
    const boxes = [...state.selectedIds].flatMap((id) => {
      const node = ctx.graph.getNode(id)
      if (!node) return []
      const at = ctx.graph.getAbsolutePosition(id)
      return [{ x: at.x, y: at.y, width: node.width, height: node.height }]
    })
    zoomToRect(unionOf(boxes))
  }

  return { screenToCanvas, setZoomAroundPoint, applyZoom, pan, zoomToBounds, zoomToFit, zoomToLevel, zoomTo100, zoomToSelection }
}

export type ViewportOperations = ReturnType<typeof createViewportOperations>
