// The renderer's profiler: off until shown, then it times every frame and its phases and counts WebGL draw
// calls, for the HUD. Hidden, it costs nothing: no timers and no wrapped draw calls.
import { downloadSpeedscopeFile, speedscopeProfile, type FrameCapture, type NodeProfile } from './frame-capture'
import { smoothPhase, TimingRing } from './frame-stats'
import { GpuTimer } from './gpu-timer'

const DRAW_CALLS = ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced'] as const
type DrawCall = (typeof DRAW_CALLS)[number]

/** The colour of a phase on the browser's performance track. */
export function phaseColor(name: string): string {
  if (name === 'frame') return 'primary'
  if (name === 'render:flush') return 'tertiary-dark'
  if (name === 'render:recordPicture') return 'tertiary'
  if (name.startsWith('render:')) return 'secondary'
  if (name.startsWith('layout:')) return 'secondary-dark'
  return 'secondary-light'
}

export class FrameProfiler {
  visible = false
  readonly frameTimes = new TimingRing()
  readonly cpuTimes = new TimingRing()
  readonly gpuTimes = new TimingRing()
  readonly phases = new Map<string, number>()
  drawCalls = 0
  totalNodes = 0
  culledNodes = 0
  cacheHit = false
  scenePictureMode: 'record' | 'picture' | null = null
  scenePictureMissReason: string | null = null
  private frameStart = 0
  private lastFrameStart = 0
  private framesDrawCalls = 0
  private readonly phaseStarts = new Map<string, number>()
  /** The latest sample of each phase, for captures. */
  private readonly lastPhases = new Map<string, number>()
  private captureStart: number | null = null
  private captureRoots: NodeProfile[] = []
  private readonly nodeStack: { profile: NodeProfile; drawCallsAtStart: number }[] = []
  private lastCapture: FrameCapture | null = null
  private saved: Partial<Record<DrawCall, (...args: never[]) => void>> = {}

  private readonly gpu: GpuTimer

  constructor(private readonly gl: WebGL2RenderingContext | null) {
    this.gpu = new GpuTimer(gl)
  }

  setVisible(visible: boolean): void {
    if (visible === this.visible) return
    const wasActive = this.active
    this.visible = visible
    this.syncDrawCalls(wasActive)
  }

  beginCapture(): void {
    const wasActive = this.active
    this.captureStart = performance.now()
    this.captureRoots = []
    this.nodeStack.length = 0
    this.lastPhases.clear()
    this.framesDrawCalls = 0
    this.syncDrawCalls(wasActive)
  }

  /** Ends the capture begun last; null when none runs. */
  endCapture(): FrameCapture | null {
    const start = this.captureStart
    if (start === null) return null
    const phase = (name: string) => this.lastPhases.get(name) ?? 0
    const cpu = this.cpuTimes.history().at(-1)
    this.lastCapture = {
      timestamp: start,
      totalTimeMs: performance.now() - start,
      cpuTimeMs: cpu ?? 0,
      gpuTimeMs: this.gpuTimes.history().at(-1) ?? null,
      totalNodes: this.totalNodes,
      culledNodes: this.culledNodes,
      drawCalls: this.framesDrawCalls,
      scenePictureCacheHit: this.cacheHit,
      scenePictureMode: this.scenePictureMode,
      scenePictureMissReason: this.scenePictureMissReason,
      scenePictureDrawTimeMs: phase('render:drawPicture'),
      scenePictureRecordTimeMs: phase('render:recordPicture'),
      flushTimeMs: phase('render:flush'),
      rootProfiles: this.captureRoots,
    }
    this.captureStart = null
    this.syncDrawCalls(true)
    return this.lastCapture
  }

  getLastCapture(): FrameCapture | null {
    return this.lastCapture
  }

  exportSpeedscope(): string | null {
    return this.lastCapture && speedscopeProfile(this.lastCapture)
  }

  downloadSpeedscope(): void {
    if (this.lastCapture) downloadSpeedscopeFile(this.lastCapture)
  }

  /** Brackets the drawing of one node while a capture runs. */
  beginNode(nodeId: string, name: string, type: string, culled = false): void {
    if (this.captureStart === null) return
    const parent = this.nodeStack.at(-1)?.profile
    const now = performance.now()
    const profile: NodeProfile = { nodeId, name, type, depth: this.nodeStack.length, startTime: now, endTime: now, selfTime: 0, drawCalls: 0, culled, children: [] }
    ;(parent ? parent.children : this.captureRoots).push(profile)
    this.nodeStack.push({ profile, drawCallsAtStart: this.framesDrawCalls })
  }

  endNode(): void {
    const entry = this.nodeStack.pop()
    if (!entry) return
    const { profile } = entry
    profile.endTime = performance.now()
    profile.drawCalls = this.framesDrawCalls - entry.drawCallsAtStart
    profile.selfTime = profile.endTime - profile.startTime - profile.children.reduce((sum, child) => sum + child.endTime - child.startTime, 0)
  }

  toggle(): void {
    this.setVisible(!this.visible)
  }

  /** Shown or capturing: only then does it measure. */
  private get active(): boolean {
    return this.visible || this.captureStart !== null
  }

  beginFrame(): void {
    if (!this.active) return
    const now = performance.now()
    if (this.lastFrameStart > 0) this.frameTimes.push(now - this.lastFrameStart)
    this.lastFrameStart = now
    this.frameStart = now
    this.framesDrawCalls = 0
    for (const ms of this.gpu.collect()) this.gpuTimes.push(ms)
    this.gpu.begin()
    this.beginPhase('frame')
  }

  endFrame(): void {
    if (!this.active) return
    this.gpu.end()
    this.endPhase('frame')
    this.cpuTimes.push(performance.now() - this.frameStart)
    this.drawCalls = this.framesDrawCalls
  }

  beginPhase(name: string): void {
    if (this.active) this.phaseStarts.set(name, performance.now())
  }

  endPhase(name: string): void {
    const start = this.phaseStarts.get(name)
    if (!this.active || start === undefined) return
    this.phaseStarts.delete(name)
    const end = performance.now()
    this.lastPhases.set(name, end - start)
    this.phases.set(name, smoothPhase(this.phases.get(name), end - start))
    performance.measure(name, { start, end, detail: { devtools: { dataType: 'track-entry', track: 'Renderer', trackGroup: 'Brivel Design', color: phaseColor(name) } } })
  }

  setNodeCounts(total: number, culled: number): void {
    this.totalNodes = total
    this.culledNodes = culled
  }

  setCacheHit(hit: boolean): void {
    this.cacheHit = hit
  }

  /** Whether the page's picture was recorded this frame or replayed, and why it had to be recorded. */
  setScenePictureMode(mode: 'record' | 'picture', reason: string | null): void {
    this.scenePictureMode = mode
    this.scenePictureMissReason = reason
  }

  get fps(): number {
    return this.frameTimes.average > 0 ? 1000 / this.frameTimes.average : 0
  }

  destroy(): void {
    const wasActive = this.active
    this.visible = false
    this.captureStart = null
    this.syncDrawCalls(wasActive)
    this.gpu.destroy()
  }

  /** Wraps the draw calls when measuring starts and puts them back when it stops. */
  private syncDrawCalls(wasActive: boolean): void {
    if (this.active && !wasActive) this.wrapDrawCalls()
    else if (!this.active && wasActive) this.unwrapDrawCalls()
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
