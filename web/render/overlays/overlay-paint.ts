// Sets up the renderer's spare paints for one overlay mark; overlays draw one mark at a time, so two suffice.
import type { Paint } from 'canvaskit-wasm'
import type { Color } from '../../model/graph/nodes/basic-types'
import type { CanvasRenderer } from '../renderer/canvas-renderer'

export const WHITE: Readonly<Omit<Color, 'a'>> = Object.freeze({ r: 1, g: 1, b: 1 })
export const BLACK: Readonly<Omit<Color, 'a'>> = Object.freeze({ r: 0, g: 0, b: 0 })

export function strokeWith(r: CanvasRenderer, color: Omit<Color, 'a'>, alpha = 1, width = 1, dashes: number[] | null = null): Paint {
  const paint = r.auxStroke
  paint.setColor(r.ck.Color4f(color.r, color.g, color.b, alpha))
  paint.setStrokeWidth(width)
  paint.setPathEffect(null)
  if (dashes) {
    const effect = r.ck.PathEffect.MakeDash(dashes, 0)
    paint.setPathEffect(effect)
    effect?.delete()
  }
  return paint
}

export function fillWith(r: CanvasRenderer, color: Omit<Color, 'a'>, alpha = 1): Paint {
  r.auxFill.setColor(r.ck.Color4f(color.r, color.g, color.b, alpha))
  return r.auxFill
}

/** The width of a text in the renderer's overlay font at a size; 0 before fonts load. */
export function textWidth(r: CanvasRenderer, text: string, size: number): number {
  r.textFont.setSize(size)
  const glyphs = r.textFont.getGlyphIDs(text)
  let width = 0
  for (const w of r.textFont.getGlyphWidths(glyphs)) width += w
  return width
}
