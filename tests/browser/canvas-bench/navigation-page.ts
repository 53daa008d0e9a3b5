// Page side of the navigation benchmark: the real canvas host panning and zooming a page, and bare CanvasKit
// drawing only the shapes in view, each frame finished on the GPU before it is timed.
import type { CanvasKit } from 'canvaskit-wasm'
import { createSurfaceController } from '../../../web/canvas/surface-controller'
import { testStore } from '../../../web/model/editor/store/store-test-support'
import type { SceneGraph } from '../../../web/model/graph/tree/scene-graph'
import { loadCanvasKit } from '../../../web/render/canvaskit/load-canvaskit'

export const WIDTH = 1000
export const HEIGHT = 800
const FRAMES = 21

interface Box {
  x: number
  y: number
  w: number
  h: number
  kind: 'rect' | 'rounded' | 'ellipse' | 'text'
  color: [number, number, number]
}

const solid = (color: [number, number, number]) => [{ type: 'SOLID' as const, color: { r: color[0], g: color[1], b: color[2], a: 1 }, opacity: 1, visible: true }]

/** 100,000 small coloured squares in 400 columns. */
function squares(graph: SceneGraph, pageId: string): Box[] {
  const boxes: Box[] = []
  for (let k = 0; k < 100_000; k++) {
    const box: Box = { x: (k % 400) * 10, y: Math.floor(k / 400) * 10, w: 8, h: 8, kind: 'rect', color: [(k % 7) / 7, (k % 11) / 11, (k % 13) / 13] }
    graph.createNode('RECTANGLE', pageId, { x: box.x, y: box.y, width: 8, height: 8, fills: solid(box.color) })
    boxes.push(box)
  }
  return boxes
}

/** 10,000 nodes: 100 frames, each holding rounded and stroked rectangles, ellipses and a text. */
function mixed(graph: SceneGraph, pageId: string): Box[] {
  const boxes: Box[] = []
  for (let f = 0; f < 100; f++) {
    const fx = (f % 10) * 420
    const fy = Math.floor(f / 10) * 420
    const frame = graph.createNode('FRAME', pageId, { x: fx, y: fy, width: 400, height: 400, fills: solid([1, 1, 1]) })
    for (let k = 0; k < 99; k++) {
      const x = (k % 10) * 40
      const y = Math.floor(k / 10) * 40
      const color: [number, number, number] = [(k % 5) / 5, (f % 7) / 7, (k % 3) / 3]
      const kind = k % 20 === 0 ? 'text' : k % 2 === 0 ? 'ellipse' : 'rounded'
      const common = { x, y, width: 32, height: 32, fills: solid(color) }
      if (kind === 'text') graph.createNode('TEXT', frame.id, { ...common, text: 'Label', fontSize: 12 })
      else if (kind === 'ellipse') graph.createNode('ELLIPSE', frame.id, common)
      else graph.createNode('RECTANGLE', frame.id, { ...common, cornerRadius: 4, strokes: [{ color: { r: 0, g: 0, b: 0, a: 1 }, weight: 1, opacity: 1, visible: true, align: 'INSIDE' }] })
      boxes.push({ x: fx + x, y: fy + y, w: 32, h: 32, kind, color })
    }
  }
  return boxes
}

function finish(canvas: HTMLCanvasElement): void {
  ;(canvas.getContext('webgl2') as WebGL2RenderingContext | null)?.finish()
}

type Motion = 'pan' | 'zoom'

/** One run: FRAMES frames of a motion, alternating direction between runs; answers the milliseconds per frame. */
type Run = () => number[]

async function hostRun(canvas: HTMLCanvasElement, page: 'squares' | 'mixed', mode: 'tiled' | 'retained', motion: Motion): Promise<Run> {
  const { store } = testStore()
  ;(page === 'squares' ? squares : mixed)(store.graph, store.state.currentPageId)
  const controller = createSurfaceController(canvas, store, { layer: 'scene', sceneRenderer: mode, showRulers: false }, () => false)
  await controller.start()
  if (!controller.getRenderer()) throw new Error(`the canvas host made no renderer (${canvas.dataset.surfaceError ?? 'no error mark'})`)
  for (let k = 0; k < 300; k++) {
    controller.renderNow()
    const r = controller.getRenderer()
    if (!r?.tiledScenePending && !r?.sceneBackingNeedsCrispRender) break
  }
  let direction = 1
  return () => {
    const times: number[] = []
    store.setNavigationPhase(motion, performance.now())
    for (let k = 0; k < FRAMES; k++) {
      const start = performance.now()
      if (motion === 'pan') store.pan(-7 * direction, -3 * direction)
      else store.applyZoom(-10 * direction, WIDTH / 2, HEIGHT / 2)
      controller.renderNow()
      finish(canvas)
      times.push(performance.now() - start)
    }
    store.setNavigationPhase('idle', performance.now())
    direction = -direction
    return times
  }
}

function bareRun(ck: CanvasKit, canvas: HTMLCanvasElement, page: 'squares' | 'mixed', motion: Motion): Run {
  const { store } = testStore()
  const boxes = (page === 'squares' ? squares : mixed)(store.graph, store.state.currentPageId)
  const surface = ck.MakeWebGLCanvasSurface(canvas)!
  const paint = new ck.Paint()
  paint.setAntiAlias(true)
  const stroke = new ck.Paint()
  stroke.setAntiAlias(true)
  stroke.setStyle(ck.PaintStyle.Stroke)
  stroke.setColor(ck.BLACK)
  const font = new ck.Font(null, 12)
  let [panX, panY, zoom] = [0, 0, 1]
  let direction = 1
  const draw = () => {
    const c = surface.getCanvas()
    c.clear(ck.WHITE)
    c.save()
    c.translate(panX, panY)
    c.scale(zoom, zoom)
    const [left, top, right, bottom] = [-panX / zoom, -panY / zoom, (WIDTH - panX) / zoom, (HEIGHT - panY) / zoom]
    for (const b of boxes) {
      if (b.x + b.w < left || b.x > right || b.y + b.h < top || b.y > bottom) continue
      paint.setColor(ck.Color4f(b.color[0], b.color[1], b.color[2], 1))
      const rect = ck.XYWHRect(b.x, b.y, b.w, b.h)
      if (b.kind === 'ellipse') c.drawOval(rect, paint)
      else if (b.kind === 'text') c.drawText('Label', b.x, b.y + 12, paint, font)
      else if (b.kind === 'rounded') {
        const rounded = ck.RRectXY(rect, 4, 4)
        c.drawRRect(rounded, paint)
        c.drawRRect(rounded, stroke)
      } else c.drawRect(rect, paint)
    }
    c.restore()
    surface.flush()
    finish(canvas)
  }
  return () => {
    const times: number[] = []
    for (let k = 0; k < FRAMES; k++) {
      const start = performance.now()
      if (motion === 'pan') [panX, panY] = [panX - 7 * direction, panY - 3 * direction]
      else {
        const next = zoom * Math.exp(10 * direction / 50)
        ;[panX, panY] = [WIDTH / 2 - ((WIDTH / 2 - panX) * next) / zoom, HEIGHT / 2 - ((HEIGHT / 2 - panY) * next) / zoom]
        zoom = next
      }
      draw()
      times.push(performance.now() - start)
    }
    direction = -direction
    return times
  }
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? NaN

/** Alternates host and bare runs and answers the median frame times of each. */
export async function measure(page: 'squares' | 'mixed', mode: 'tiled' | 'retained', motion: Motion, rounds = 7): Promise<{ host: number; bare: number }> {
  const ck = await loadCanvasKit()
  const make = (id: string) => {
    const canvas = document.createElement('canvas')
    canvas.id = id
    canvas.style.cssText = `position:absolute;left:0;top:0;width:${WIDTH}px;height:${HEIGHT}px`
    canvas.width = WIDTH
    canvas.height = HEIGHT
    document.body.append(canvas)
    return canvas
  }
  const hostCanvas = make('host')
  const bareCanvas = make('bare')
  const host = await hostRun(hostCanvas, page, mode, motion)
  const bare = bareRun(ck, bareCanvas, page, motion)
  host()
  bare()
  const [hostTimes, bareTimes]: [number[], number[]] = [[], []]
  for (let round = 0; round < rounds; round++) {
    hostTimes.push(...host())
    bareTimes.push(...bare())
  }
  hostCanvas.remove()
  bareCanvas.remove()
  return { host: median(hostTimes), bare: median(bareTimes) }
}
