// Records canvas navigation for benchmarks: wheel events on the canvas and a trace of frames, long tasks and
// trace marks, all timed from the start; and waits until the renderers have settled after the motion.
import type { NavigationPhase } from '../../model/editor/editor-state'
import { subscribeTraceMarks } from '../trace/trace-marks'

export const RECORDING_ACTIVE = 'A navigation recording is already active'
export const NO_RECORDING = 'No navigation recording is active'
export const NO_CANVAS = 'Canvas element not found'
const CANVAS_SELECTOR = '[data-test-id="canvas-element"]'

/** What settlement reads of each canvas renderer. */
export interface SettlingRenderer {
  tracksSceneSettlement: boolean
  tiledSceneEnabled: boolean
  tiledSceneCovered: boolean
  tiledScenePending: boolean
  sceneBackingNeedsCrispRender: boolean
  /** A large page's scene still being drawn in steps. */
  scenePending: boolean
  pageId: string | null
}

export interface NavigationSource {
  navigationPhase(): NavigationPhase
  renderers(): readonly SettlingRenderer[]
  viewport(): { panX: number; panY: number; zoom: number }
}

interface TraceEntry {
  name: string
  timeMs: number
  detail?: Record<string, unknown>
}

function settlement(source: NavigationSource) {
  const tracking = source.renderers().filter((r) => r.tracksSceneSettlement)
  const renderers = tracking.map((r) => ({ tiled: r.tiledSceneEnabled, covered: r.tiledSceneCovered, pending: r.tiledScenePending, backingCrisp: !r.sceneBackingNeedsCrispRender }))
  const settled =
    source.navigationPhase() === 'idle' &&
    tracking.some((r) => r.pageId !== null) &&
    tracking.every((r) => !r.scenePending && (r.tiledSceneEnabled ? r.tiledSceneCovered && !r.tiledScenePending : !r.sceneBackingNeedsCrispRender))
  return { settled, report: { navigationPhase: source.navigationPhase(), renderers } }
}

export function createNavigationRecording(source: NavigationSource) {
  let active: { name: string; start: number; initialViewport: ReturnType<NavigationSource['viewport']>; wheel: unknown[]; trace: TraceEntry[]; stop: () => void } | null = null

  function startRecording(name: string): void {
    if (active) throw new Error(RECORDING_ACTIVE)
    const canvas = document.querySelector<HTMLCanvasElement>(CANVAS_SELECTOR)
    if (!canvas) throw new Error(NO_CANVAS)
    const start = performance.now()
    const wheel: unknown[] = []
    const trace: TraceEntry[] = []
    const at = () => performance.now() - start
    const onWheel = (e: WheelEvent) =>
      wheel.push({
        timeMs: at(), deltaX: e.deltaX, deltaY: e.deltaY, deltaMode: e.deltaMode, ctrlKey: e.ctrlKey, metaKey: e.metaKey, shiftKey: e.shiftKey,
        clientX: e.clientX, clientY: e.clientY, cancelable: e.cancelable,
        directionInvertedFromDevice: (e as WheelEvent & { webkitDirectionInvertedFromDevice?: boolean }).webkitDirectionInvertedFromDevice ?? false,
      })
    canvas.addEventListener('wheel', onWheel, { capture: true, passive: true })
    let frame = requestAnimationFrame(function tick() {
      trace.push({ name: 'animation:frame', timeMs: at() })
      frame = requestAnimationFrame(tick)
    })
    const offMarks = subscribeTraceMarks((mark) => trace.push({ name: mark.name, timeMs: mark.timestamp - start, detail: mark.detail }))
    let longTasks: PerformanceObserver | null = null
    try {
      longTasks = new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) trace.push({ name: 'main:long-task', timeMs: entry.startTime - start, detail: { durationMs: entry.duration } })
      })
      longTasks.observe({ type: 'longtask' })
    } catch {
      // Browsers without long-task reports record everything else.
    }
    const stop = () => {
      canvas.removeEventListener('wheel', onWheel, { capture: true })
      cancelAnimationFrame(frame)
      offMarks()
      longTasks?.disconnect()
    }
    active = { name, start, initialViewport: source.viewport(), wheel, trace, stop }
  }

  function stopRecording() {
    if (!active) throw new Error(NO_RECORDING)
    const { name, initialViewport, wheel, trace, stop } = active
    active = null
    stop()
    const canvas = document.querySelector<HTMLCanvasElement>(CANVAS_SELECTOR)
    const tiled = source.renderers().some((r) => r.tracksSceneSettlement && r.tiledSceneEnabled)
    return {
      schemaVersion: 1,
      name,
      source: 'macos-trackpad',
      recordedAt: new Date().toISOString(),
      environment: {
        userAgent: navigator.userAgent, platform: navigator.platform, devicePixelRatio: window.devicePixelRatio,
        viewportWidth: window.innerWidth, viewportHeight: window.innerHeight, canvasWidth: canvas?.width ?? 0, canvasHeight: canvas?.height ?? 0,
      },
      sceneRenderer: tiled ? 'tiled' : 'retained',
      initialViewport,
      wheel,
      trace,
    }
  }

  /** Tested once per animation frame until settled or the time is up. */
  function waitForSettlement(timeoutMs = 30_000): Promise<void> {
    const deadline = performance.now() + timeoutMs
    return new Promise((resolve, reject) => {
      const check = () => {
        const { settled, report } = settlement(source)
        if (settled) return resolve()
        if (performance.now() >= deadline) return reject(new Error(`Navigation renderer did not settle within ${timeoutMs} ms: ${JSON.stringify(report)}`))
        requestAnimationFrame(check)
      }
      check()
    })
  }

  return { startRecording, stopRecording, waitForSettlement }
}
