// Wheel input gathered over one frame: pan offsets, or a zoom factor around the last pointer position.
const LINE_PIXELS = 40
const PAGE_PIXELS = 800
const ZOOM_PER_MODE = [0.002, 0.05, 1] as const
const APPLE_PINCH_BOOST = 10
const ZOOM_SPEED = 1.25

export interface WheelInput {
  deltaX: number
  deltaY: number
  deltaMode: number
  ctrlKey: boolean
  metaKey: boolean
  shiftKey: boolean
  /** Pointer position relative to the canvas. */
  sx: number
  sy: number
}

export interface WheelAccumulator {
  deltaX: number
  deltaY: number
  zoomScale: number
  zoomCenterX: number
  zoomCenterY: number
  hasZoom: boolean
}

export const emptyAccumulator = (): WheelAccumulator => ({ deltaX: 0, deltaY: 0, zoomScale: 1, zoomCenterX: 0, zoomCenterY: 0, hasZoom: false })

export function isApplePlatform(platform: string): boolean {
  return /Mac|iPhone|iPad|iPod/.test(platform)
}

export const isZoomInput = (input: Pick<WheelInput, 'ctrlKey' | 'metaKey'>) => input.ctrlKey || input.metaKey

/** Adds one wheel event; Ctrl or Meta makes it zoom (trackpad pinches arrive that way). */
export function accumulateWheel(acc: WheelAccumulator, input: WheelInput, apple: boolean): void {
  if (isZoomInput(input)) {
    acc.zoomCenterX = input.sx
    acc.zoomCenterY = input.sy
    const boost = input.ctrlKey && apple ? APPLE_PINCH_BOOST : 1
    const step = -input.deltaY * (ZOOM_PER_MODE[input.deltaMode as 0 | 1 | 2] ?? ZOOM_PER_MODE[0]) * boost * ZOOM_SPEED
    acc.zoomScale *= 2 ** step
    acc.hasZoom = true
    return
  }
  const factor = input.deltaMode === 1 ? LINE_PIXELS : input.deltaMode === 2 ? PAGE_PIXELS : 1
  let dx = input.deltaX * factor
  let dy = input.deltaY * factor
  // Shift turns a vertical wheel into horizontal panning.
  if (input.shiftKey && Math.abs(dx) < Math.abs(dy)) [dx, dy] = [dy, 0]
  acc.deltaX -= dx
  acc.deltaY -= dy
}
