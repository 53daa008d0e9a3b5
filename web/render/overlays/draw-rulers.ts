// Rulers along the top and the left with a corner square; the selection's extent is highlighted on both.
// The fills share one paint, so each is set just before it draws.
import type { Canvas } from 'canvaskit-wasm'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { RULER_BACKGROUND_COLOR, RULER_HIGHLIGHT_ALPHA, RULER_TEXT_COLOR, RULER_TICK_COLOR, RULER_TICK_EPSILON, SELECTION_COLOR } from '../renderer/overlay-style'
import type { ScreenBox, ScreenView } from './overlay-geometry'
import { fillWith, strokeWith } from './overlay-paint'
import { rulerStep } from './ruler-step'

export const RULER_SIZE = 20
const MAJOR_TICK = 10
const MINOR_TICK = 5
const LABEL_SIZE = 9

/** Ticks along one axis: `place` draws one at a screen position, with its world value when it is major. */
function eachTick(view: ScreenView, pan: number, length: number, place: (screen: number, label: number | null) => void): void {
  const step = rulerStep(view.zoom)
  const minor = step / 5
  const first = Math.floor(-pan / view.zoom / step) * step
  for (let world = first; world * view.zoom + pan < length; world += minor) {
    const screen = world * view.zoom + pan
    if (screen < RULER_SIZE) continue
    const remainder = Math.abs(world % step)
    const major = remainder < RULER_TICK_EPSILON || step - remainder < RULER_TICK_EPSILON
    place(screen, major ? Math.round(world) : null)
  }
}

export function drawRulers(r: CanvasRenderer, canvas: Canvas, view: ScreenView, width: number, height: number, selection: ScreenBox | null): void {
  const ck = r.ck
  const background = fillWith(r, RULER_BACKGROUND_COLOR)
  canvas.drawRect(ck.XYWHRect(0, 0, width, RULER_SIZE), background)
  canvas.drawRect(ck.XYWHRect(0, 0, RULER_SIZE, height), background)
  if (selection) {
    const highlight = fillWith(r, SELECTION_COLOR, RULER_HIGHLIGHT_ALPHA)
    canvas.drawRect(ck.XYWHRect(selection.x, 0, selection.width, RULER_SIZE), highlight)
    canvas.drawRect(ck.XYWHRect(0, selection.y, RULER_SIZE, selection.height), highlight)
  }
  const tick = strokeWith(r, RULER_TICK_COLOR)
  const text = r.fontsLoaded ? fillWith(r, RULER_TEXT_COLOR) : null
  r.textFont.setSize(LABEL_SIZE)
  eachTick(view, view.panX, width, (x, label) => {
    canvas.drawLine(x, RULER_SIZE, x, RULER_SIZE - (label === null ? MINOR_TICK : MAJOR_TICK), tick)
    if (label !== null && text) canvas.drawText(String(label), x + 2, 13, text, r.textFont)
  })
  eachTick(view, view.panY, height, (y, label) => {
    canvas.drawLine(RULER_SIZE, y, RULER_SIZE - (label === null ? MINOR_TICK : MAJOR_TICK), y, tick)
    if (label === null || !text) return
    canvas.save()
    canvas.translate(13, y - 2)
    canvas.rotate(-90, 0, 0)
    canvas.drawText(String(label), 0, 0, text, r.textFont)
    canvas.restore()
  })
  canvas.drawRect(ck.XYWHRect(0, 0, RULER_SIZE, RULER_SIZE), fillWith(r, RULER_BACKGROUND_COLOR))
}
