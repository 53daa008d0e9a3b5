// The stroking paint's width, cap, join and miter limit as last set: a frame strokes thousands of shapes alike, and
// each setter is a call into the engine. Every change of these four on that paint goes through here, so that what
// it remembers stays what the paint holds.
import type { Paint, StrokeCap, StrokeJoin } from 'canvaskit-wasm'

interface Held {
  width: number
  cap: StrokeCap | undefined
  join: StrokeJoin | undefined
  miter: number
}

export class StrokeState {
  private readonly held: Held = { width: NaN, cap: undefined, join: undefined, miter: NaN }

  constructor(private readonly paint: Paint) {}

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
