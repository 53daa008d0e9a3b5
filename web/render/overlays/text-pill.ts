// A rounded pill holding one line of white text: size read-outs, distances and ruler badges.
import type { Canvas } from 'canvaskit-wasm'
import type { Color } from '../../model/graph/nodes/basic-types'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { fillWith, textWidth, WHITE } from './overlay-paint'


export interface PillStyle {
  color: Omit<Color, 'a'>
  /** Added to the text width. */
  padding: number
  height: number
  radius: number
  fontSize: number
  /** Text colour; white by default. */
  textColor?: Omit<Color, 'a'>
  /** A fixed width in place of text width + padding, with the text this far in. */
  width?: number
  textInset?: number
}

export function pillWidth(r: CanvasRenderer, text: string, style: PillStyle): number {
  return style.width ?? textWidth(r, text, style.fontSize) + style.padding
}

/** Draws the pill with its top-left corner at (x, y); nothing before the fonts load. */
export function drawTextPill(r: CanvasRenderer, canvas: Canvas, text: string, x: number, y: number, style: PillStyle): void {
  if (!r.fontsLoaded) return
  const width = pillWidth(r, text, style)
  canvas.drawRRect(r.ck.RRectXY(r.ck.XYWHRect(x, y, width, style.height), style.radius, style.radius), fillWith(r, style.color))
  r.textFont.setSize(style.fontSize)
  canvas.drawText(text, x + (style.textInset ?? style.padding / 2), y + style.height / 2 + style.fontSize * 0.36, fillWith(r, style.textColor ?? WHITE), r.textFont)
}

/** Draws the pill centred on (cx, cy). */
export function drawCentredPill(r: CanvasRenderer, canvas: Canvas, text: string, cx: number, cy: number, style: PillStyle): void {
  drawTextPill(r, canvas, text, cx - pillWidth(r, text, style) / 2, cy - style.height / 2, style)
}
