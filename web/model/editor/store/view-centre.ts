// Where the canvas is on the page, for zoom commands that act at the view's centre.

const CANVAS_SELECTOR = '[data-test-id="canvas-element"]'

function canvasRect(): DOMRect | null {
  if (typeof document === 'undefined') return null
  return document.querySelector(CANVAS_SELECTOR)?.getBoundingClientRect() ?? null
}

function windowCentre(): { x: number; y: number } {
  return typeof window === 'undefined' ? { x: 0, y: 0 } : { x: window.innerWidth / 2, y: window.innerHeight / 2 }
}

/** The canvas element's centre in window coordinates; the window's centre without a canvas. */
export function viewportScreenCenter(): { x: number; y: number } {
  const rect = canvasRect()
  return rect ? { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 } : windowCentre()
}

/** Half the canvas element's size, its centre in its own coordinates; the window's centre without a canvas. */
export function viewportCanvasCenter(): { x: number; y: number } {
  const rect = canvasRect()
  return rect ? { x: rect.width / 2, y: rect.height / 2 } : windowCentre()
}
