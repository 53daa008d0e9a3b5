// The stroking paint's colour, width, cap, join and miter limit as last set: a frame strokes thousands of shapes
// alike, and each setter is a call into the engine. Every change of these on that paint goes through here, so that
// what it remembers stays what the paint holds.
import type { Paint, StrokeCap, StrokeJoin } from 'canvaskit-wasm'

interface Held {
  red: number
  green: number
  blue: number
  alpha: number
  width: number
  cap: StrokeCap | undefined
  join: StrokeJoin | undefined
  miter: number
}

export class StrokeState {
  private readonly held: Held = { red: NaN, green: NaN, blue: NaN, alpha: NaN, width: NaN, cap: undefined, join: undefined, miter: NaN }

  constructor(private readonly paint: Paint) {}

  setColorComponents(red: number, green: number, blue: number, alpha: number): void {
    const held = this.held
    if (held.red === red && held.green === green && held.blue === blue && held.alpha === alpha) return
    held.red = red
    held.green = green
    held.blue = blue
    held.alpha = alpha
    this.paint.setColorComponents(red, green, blue, alpha)
  }

  setWidth(width: number): void {
    if (this.changes('width', width)) this.paint.setStrokeWidth(width)
  }

  setCap(cap: StrokeCap): void {
    if (this.changes('cap', cap)) this.paint.setStrokeCap(cap)
  }

  setJoin(join: StrokeJoin): void {
    if (this.changes('join', join)) this.paint.setStrokeJoin(join)
  }

  setMiter(miter: number): void {
    if (this.changes('miter', miter)) this.paint.setStrokeMiter(miter)
  }

  private changes<K extends keyof Held>(key: K, value: Held[K]): boolean {
    if (this.held[key] === value) return false
    this.held[key] = value
    return true
  }
}
