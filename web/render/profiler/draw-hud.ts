// The profiler's panel: frame rate, CPU time, draw calls, node counts, the phases that take time, and a graph
// of the last frames' CPU times against the 60 and 30 fps budgets.
import type { Canvas } from 'canvaskit-wasm'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { fillWith, strokeWith } from '../overlays/overlay-paint'
import type { FrameProfiler } from './frame-profiler'

const PANEL_WIDTH = 312
const PADDING = 6
const LINE = 13
const COLUMN = 130
const TEXT_SIZE = 10
const GRAPH = { width: 300, height: 40 }
const BUDGET_60 = 16.7
const BUDGET_30 = 33.3
const GREEN = { r: 0.3, g: 0.85, b: 0.4 }
const YELLOW = { r: 1, g: 0.85, b: 0.2 }
const RED = { r: 1, g: 0.3, b: 0.3 }
const GPU_BLUE = { r: 0.4, g: 0.6, b: 1 }
const LEGEND: [string, typeof GREEN][] = [['60fps', GREEN], ['30fps', YELLOW], ['slow', RED], ['GPU', GPU_BLUE]]
const SHOWN_PHASES = ['render:scene', 'render:drawPicture', 'render:recordPicture', 'render:volatile', 'render:sectionTitles', 'render:componentLabels', 'render:selection', 'render:rulers', 'render:flush']

export function hudLines(p: FrameProfiler): { pairs: [string, string][]; phases: string[] } {
  const ms = (phase: string) => (p.phases.get(phase) ?? 0).toFixed(2)
  const phases = SHOWN_PHASES.filter((name) => (p.phases.get(name) ?? 0) > 0.01).map((name) => `${name.slice('render:'.length)}: ${(p.phases.get(name) ?? 0).toFixed(2)}ms`)
  return {
    pairs: [
      [`FPS: ${p.fps.toFixed(0)} (${p.frameTimes.average.toFixed(1)}ms)`, `Nodes: ${p.totalNodes} (${p.culledNodes} culled)`],
      [`CPU: ${p.cpuTimes.average.toFixed(2)}ms`, `Draws: ${p.drawCalls}`],
      [p.gpuTimes.count > 0 ? `GPU: ${p.gpuTimes.average.toFixed(2)}ms` : 'GPU: n/a', `Cache: ${p.cacheHit ? 'HIT' : 'MISS'}`],
      [`${p.scenePictureMode ?? 'picture'}: ${ms(p.scenePictureMode === 'record' ? 'render:recordPicture' : 'render:drawPicture')}ms`, `flush: ${ms('render:flush')}ms`],
    ],
    phases,
  }
}

export function drawHud(r: CanvasRenderer, canvas: Canvas, p: FrameProfiler, rulersShown: boolean): void {
  if (!p.visible) return
  const ck = r.ck
  const origin = rulersShown ? 26 : 6
  const { pairs, phases } = hudLines(p)
  const textLines = pairs.length + (phases.length > 0 ? phases.length + 1 : 0)
  const history = p.cpuTimes.history()
  const height = PADDING * 2 + textLines * LINE + (history.length > 0 ? GRAPH.height + PADDING + LINE : 0)
  canvas.drawRRect(ck.RRectXY(ck.XYWHRect(origin, origin, PANEL_WIDTH, height), 4, 4), fillWith(r, { r: 0.1, g: 0.1, b: 0.1 }, 0.85))
  r.textFont.setSize(TEXT_SIZE)
  let y = origin + PADDING + TEXT_SIZE
  const text = (value: string, x: number, grey: number) => canvas.drawText(value, x, y, fillWith(r, { r: grey, g: grey, b: grey }), r.textFont)
  for (const [left, right] of pairs) {
    text(left, origin + PADDING, 0.9)
    text(right, origin + PADDING + COLUMN, 0.9)
    y += LINE
  }
  if (phases.length > 0) {
    text('Phases:', origin + PADDING, 0.55)
    for (const phase of phases) {
      y += LINE
      text(phase, origin + PADDING, 0.55)
    }
    y += LINE
  }
  if (history.length === 0) return
  const top = y - TEXT_SIZE + PADDING
  const left = origin + PADDING
  canvas.drawRRect(ck.RRectXY(ck.XYWHRect(left, top, GRAPH.width, GRAPH.height), 2, 2), fillWith(r, { r: 0.05, g: 0.05, b: 0.05 }, 0.5))
  const bars = (times: number[], color: (ms: number) => { r: number; g: number; b: number }) =>
    times.slice(-Math.floor(GRAPH.width / 2.5)).reverse().forEach((ms, k) => {
      const barHeight = Math.min((ms / 50) * GRAPH.height, GRAPH.height)
      canvas.drawRect(ck.XYWHRect(left + GRAPH.width - 2.5 * (k + 1), top + GRAPH.height - barHeight, 2, barHeight), fillWith(r, color(ms)))
    })
  bars(history, (ms) => (ms < BUDGET_60 ? GREEN : ms < BUDGET_30 ? YELLOW : RED))
  bars(p.gpuTimes.history(), () => GPU_BLUE)
  const budget = top + GRAPH.height - (16.67 / 50) * GRAPH.height
  canvas.drawLine(left, budget, left + GRAPH.width, budget, strokeWith(r, { r: 1, g: 1, b: 1 }, 0.3, 1, [3, 3]))
  y = top + GRAPH.height + PADDING + TEXT_SIZE
  LEGEND.forEach(([label, color], k) => {
    const x = left + k * 60
    canvas.drawRect(ck.XYWHRect(x, y - 7, 6, 6), fillWith(r, color))
    text(label, x + 10, 0.55)
  })
}
