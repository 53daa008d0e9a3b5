// The renderer's profiler: off until shown, then it times every frame and its phases and counts WebGL draw
// calls, for the HUD. Hidden, it costs nothing: no timers and no wrapped draw calls.
import { smoothPhase, TimingRing } from './frame-stats'

const DRAW_CALLS = ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced'] as const
type DrawCall = (typeof DRAW_CALLS)[number]

export class FrameProfiler {
  visible = false
  readonly frameTimes = new TimingRing()
  readonly cpuTimes = new TimingRing()
  readonly phases = new Map<string, number>()
  drawCalls = 0
  totalNodes = 0
  culledNodes = 0
  cacheHit = false
  private frameStart = 0
  private lastFrameStart = 0
  private framesDrawCalls = 0
  private readonly phaseStarts = new Map<string, number>()
  private saved: Partial<Record<DrawCall, (...args: never[]) => void>> = {}

  constructor(private readonly gl: WebGL2RenderingContext | null) {}

  setVisible(visible: boolean): void {
    if (visible === this.visible) return
    this.visible = visible
    if (visible) this.wrapDrawCalls()
    else this.unwrapDrawCalls()
  }

  toggle(): void {
    this.setVisible(!this.visible)
  }

  beginFrame(): void {
    if (!this.visible) return
    const now = performance.now()
    if (this.lastFrameStart > 0) this.frameTimes.push(now - this.lastFrameStart)
    this.lastFrameStart = now
    this.frameStart = now
    this.framesDrawCalls = 0
  }

  endFrame(): void {
    if (!this.visible) return
    this.cpuTimes.push(performance.now() - this.frameStart)
    this.drawCalls = this.framesDrawCalls
  }

  beginPhase(name: string): void {
    if (this.visible) this.phaseStarts.set(name, performance.now())
  }

  endPhase(name: string): void {
    const start = this.phaseStarts.get(name)
    if (!this.visible || start === undefined) return
    this.phaseStarts.delete(name)
    this.phases.set(name, smoothPhase(this.phases.get(name), performance.now() - start))
  }

  setNodeCounts(total: number, culled: number): void {
    this.totalNodes = total
    this.culledNodes = culled
  }

  setCacheHit(hit: boolean): void {
    this.cacheHit = hit
  }

  get fps(): number {
    return this.frameTimes.average > 0 ? 1000 / this.frameTimes.average : 0
  }

  destroy(): void {
    this.setVisible(false)
  }

  private wrapDrawCalls(): void {
    const gl = this.gl as unknown as Record<DrawCall, (...args: never[]) => void> | null
    if (!gl) return
    for (const name of DRAW_CALLS) {
      const original = gl[name]
      if (typeof original !== 'function') continue
      this.saved[name] = original
      gl[name] = (...args: never[]) => {
        this.framesDrawCalls++
        original.apply(gl, args)
      }
    }
  }

  private unwrapDrawCalls(): void {
    const gl = this.gl as unknown as Record<DrawCall, (...args: never[]) => void> | null
    if (gl) for (const [name, original] of Object.entries(this.saved)) gl[name as DrawCall] = original
    this.saved = {}
  }
}
