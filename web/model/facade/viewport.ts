import type { Rect } from '../graph/nodes/basic-types'
import { unionRects } from '../graph/geometry/bounds'

export interface ViewportValue {
  x: number
  y: number
  zoom: number
}

// Room kept around the nodes on each side, and the view assumed when there is no window.
const MARGIN = 80
const FALLBACK_VIEW = { width: 1280, height: 720 }

function viewSize(): { width: number; height: number } {
  return typeof window === 'undefined' ? FALLBACK_VIEW : { width: window.innerWidth, height: window.innerHeight }
}

/** The viewport that shows the boxes with a margin, never zoomed in past 1; unchanged for none. */
export function viewportAround(rects: readonly Rect[], current: ViewportValue): ViewportValue {
  if (rects.length === 0) return current
  const box = unionRects(rects)
  const view = viewSize()
  const zoom = Math.min(view.width / (box.width + 2 * MARGIN), view.height / (box.height + 2 * MARGIN), 1)
  return { x: box.x + box.width / 2, y: box.y + box.height / 2, zoom }
}
