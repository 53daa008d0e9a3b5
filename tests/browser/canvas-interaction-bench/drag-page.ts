// Page side of the drag benchmark: the real canvas host drawing a 10,000-node page while one node is
// dragged across it by the move gesture (previews, snapping, overlays), against the same page's idle frame.
import { createSurfaceController } from '../../../web/canvas/surface-controller'
import { beginMoveDrag, finishMoveDrag, updateMoveDrag } from '../../../web/canvas/move/move-gesture'
import { testStore } from '../../../web/model/editor/store/store-test-support'

const WIDTH = 1000
const HEIGHT = 800
const FRAMES = 60

const solid = (r: number, g: number, b: number) => [{ type: 'SOLID' as const, color: { r, g, b, a: 1 }, opacity: 1, visible: true }]

function finish(canvas: HTMLCanvasElement): void {
  ;(canvas.getContext('webgl2') as WebGL2RenderingContext | null)?.finish()
}

const sorted = (values: number[]) => [...values].sort((a, b) => a - b)
const median = (values: number[]) => sorted(values)[Math.floor(values.length / 2)] ?? NaN

/** Median and worst frame of a drag, the gesture's own median share of it, and the median idle frame, in milliseconds. */
export async function measure(rounds = 5): Promise<{ dragMedian: number; dragWorst: number; gesture: number; idle: number }> {
  const canvas = document.createElement('canvas')
  canvas.style.cssText = `position:absolute;left:0;top:0;width:${WIDTH}px;height:${HEIGHT}px`
  canvas.width = WIDTH
  canvas.height = HEIGHT
  document.body.append(canvas)
  const { store } = testStore()
  const pageId = store.state.currentPageId
  // 10,000 squares, 100 to a row, 10 units apart, all in view at zoom 1.
  for (let k = 0; k < 10_000; k++) {
    store.graph.createNode('RECTANGLE', pageId, { x: (k % 100) * 10, y: Math.floor(k / 100) * 8, width: 7, height: 6, fills: solid((k % 7) / 7, (k % 11) / 11, (k % 13) / 13) })
  }
  const dragged = store.graph.createNode('RECTANGLE', pageId, { x: 20, y: 20, width: 40, height: 40, fills: solid(1, 0, 0) })
  const controller = createSurfaceController(canvas, store, { sceneRenderer: 'retained', showRulers: false }, () => false)
  await controller.start()
  if (!controller.getRenderer()) throw new Error(`the canvas host made no renderer (${canvas.dataset.surfaceError ?? 'no error mark'})`)
  for (let k = 0; k < 300; k++) {
    controller.renderNow()
    const r = controller.getRenderer()
    if (!r?.tiledScenePending && !r?.sceneBackingNeedsCrispRender) break
  }

  const idle: number[] = []
  const drag: number[] = []
  const gesture: number[] = []
  for (let round = 0; round < rounds; round++) {
    for (let k = 0; k < FRAMES; k++) {
      const start = performance.now()
      store.requestRepaint()
      controller.renderNow()
      finish(canvas)
      idle.push(performance.now() - start)
    }
    store.select([dragged.id])
    const record = beginMoveDrag(40, 40, 40, 40, store, false)
    for (let k = 1; k <= FRAMES; k++) {
      const start = performance.now()
      const x = 40 + k * 15
      const y = 40 + k * 11
      updateMoveDrag(record, x, y, x, y, store, false)
      gesture.push(performance.now() - start)
      controller.renderNow()
      finish(canvas)
      drag.push(performance.now() - start)
    }
    finishMoveDrag(record, store)
    store.undoAction()
    controller.renderNow()
  }
  controller.destroy()
  canvas.remove()
  return { dragMedian: median(drag), dragWorst: sorted(drag).at(-1) ?? NaN, gesture: median(gesture), idle: median(idle) }
}
