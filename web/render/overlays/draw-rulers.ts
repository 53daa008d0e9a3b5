// Rulers along the top and the left with a corner square. A selection's extent is highlighted on both, tick
// labels near its edges give way to badges with its edges' coordinates, and the guide being dragged or picked
// shows its position. The fills share one paint, so each is set just before it draws.
import type { Canvas } from 'canvaskit-wasm'
import type { Color } from '../../model/graph/nodes/basic-types'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { DIMENSION_LABEL_COLOR, RULER_BACKGROUND_COLOR, RULER_HIGHLIGHT_ALPHA, RULER_TEXT_COLOR, RULER_TICK_COLOR, RULER_TICK_EPSILON, SELECTION_COLOR } from '../renderer/overlay-style'
import type { ScreenBox, ScreenView } from './overlay-geometry'
import { fillWith, strokeWith, WHITE } from './overlay-paint'
import { rulerStep } from './ruler-step'
import { drawCentredPill, pillWidth, type PillStyle } from './text-pill'

export const RULER_SIZE = 20
const MAJOR_TICK = 10
const MINOR_TICK = 5
const LABEL_SIZE = 9
/** Tick labels this close (screen pixels) to a selection edge make room for its badge. */
const BADGE_ROOM = 30

type Rgb = Omit<Color, 'a'>
export interface RulerColors {
  background: Rgb
  tick: Rgb
  text: Rgb
  label: Rgb
}

/** A guide's position to show on a ruler: axis x shows on the top ruler. */
export interface RulerMark {
  axis: 'x' | 'y'
  screen: number
  value: number
}


/** The theme's colours where it gives valid ones, the built-in ones elsewhere. */
export function rulerColors(theme: Record<string, unknown> | null | undefined): RulerColors {
  const pick = (value: unknown, fallback: Rgb): Rgb => {
    const c = value as Partial<Color> | null | undefined
    return c && [c.r, c.g, c.b].every((v) => typeof v === 'number' && Number.isFinite(v)) ? { r: c.r!, g: c.g!, b: c.b! } : fallback
  }
  return {
    background: pick(theme?.background, RULER_BACKGROUND_COLOR),
    tick: pick(theme?.tick, RULER_TICK_COLOR),
    text: pick(theme?.text, RULER_TEXT_COLOR),
    label: pick(theme?.label, WHITE),
  }
}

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

const nearAny = (screen: number, edges: readonly number[]) => edges.some((edge) => Math.abs(screen - edge) < BADGE_ROOM)

export function drawRulers(r: CanvasRenderer, canvas: Canvas, view: ScreenView, width: number, height: number, selection: ScreenBox | null, colors: RulerColors, marks: readonly RulerMark[] = []): void {
  const ck = r.ck
  canvas.drawRect(ck.XYWHRect(0, 0, width, RULER_SIZE), fillWith(r, colors.background))
  canvas.drawRect(ck.XYWHRect(0, 0, RULER_SIZE, height), fillWith(r, colors.background))
  if (selection) {
    canvas.drawRect(ck.XYWHRect(selection.x, 0, selection.width, RULER_SIZE), fillWith(r, SELECTION_COLOR, RULER_HIGHLIGHT_ALPHA))
    canvas.drawRect(ck.XYWHRect(0, selection.y, RULER_SIZE, selection.height), fillWith(r, SELECTION_COLOR, RULER_HIGHLIGHT_ALPHA))
  }
  const xEdges = selection ? [selection.x, selection.x + selection.width] : []
  const yEdges = selection ? [selection.y, selection.y + selection.height] : []
  const font = r.textFont
  const showText = r.fontsLoaded
  font.setSize(LABEL_SIZE)
  eachTick(view, view.panX, width, (x, label) => {
    canvas.drawLine(x, RULER_SIZE, x, RULER_SIZE - (label === null ? MINOR_TICK : MAJOR_TICK), strokeWith(r, colors.tick))
    if (label !== null && showText && !nearAny(x, xEdges)) canvas.drawText(String(label), x + 2, 13, fillWith(r, colors.text), font)
  })
  eachTick(view, view.panY, height, (y, label) => {
    canvas.drawLine(RULER_SIZE, y, RULER_SIZE - (label === null ? MINOR_TICK : MAJOR_TICK), y, strokeWith(r, colors.tick))
    if (label === null || !showText || nearAny(y, yEdges)) return
    canvas.save()
    canvas.translate(13, y - 2)
    canvas.rotate(-90, 0, 0)
    canvas.drawText(String(label), 0, 0, fillWith(r, colors.text), font)
    canvas.restore()
  })
  const badge = (color: Rgb): PillStyle => ({ color, padding: 6, height: 14, radius: 2, fontSize: LABEL_SIZE, textColor: colors.label })
  const onTop = (text: string, x: number, style: PillStyle) => drawCentredPill(r, canvas, text, Math.max(RULER_SIZE + pillWidth(r, text, style) / 2, x), RULER_SIZE / 2, style)
  const onLeft = (text: string, y: number, style: PillStyle) => {
    canvas.save()
    canvas.translate(RULER_SIZE / 2, Math.max(RULER_SIZE + pillWidth(r, text, style) / 2, y))
    canvas.rotate(-90, 0, 0)
    drawCentredPill(r, canvas, text, 0, 0, style)
    canvas.restore()
  }
  if (selection) {
    const world = (screen: number, pan: number) => String(Math.round((screen - pan) / view.zoom))
    for (const x of xEdges) onTop(world(x, view.panX), x, badge(SELECTION_COLOR))
    for (const y of yEdges) onLeft(world(y, view.panY), y, badge(SELECTION_COLOR))
  }
  for (const mark of marks) {
    const text = String(Math.round(mark.value * 100) / 100)
    if (mark.axis === 'x') onTop(text, mark.screen, badge(DIMENSION_LABEL_COLOR))
    else onLeft(text, mark.screen, badge(DIMENSION_LABEL_COLOR))
  }
  canvas.drawRect(ck.XYWHRect(0, 0, RULER_SIZE, RULER_SIZE), fillWith(r, colors.background))
}
