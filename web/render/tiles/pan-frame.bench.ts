// Frames while panning the 100,000-node page, in the tiled and the retained mode, against the bare CanvasKit
// calls that draw only the visible shapes: the ratio is what the caches cost or save. Also prints the peak bytes
// the caches held.
import { bench, describe } from 'vitest'
import { reportRatio } from '../../model/graph/bench/measure'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { makeRasterSurface } from '../export/raster-surface'
import { CanvasRenderer } from '../renderer/canvas-renderer'

const ck = await initCanvasKit()
const COLUMNS = 400
const NODES = 100_000
const WIDTH = 1000
const HEIGHT = 800
const STEP = 7
const FRAMES = 20

interface Shape {
  x: number
  y: number
  color: [number, number, number]
}

const shapes: Shape[] = Array.from({ length: NODES }, (_, k) => ({ x: (k % COLUMNS) * 10, y: Math.floor(k / COLUMNS) * 10, color: [(k % 7) / 7, (k % 11) / 11, (k % 13) / 13] }))

function page(): { graph: SceneGraph; pageId: string } {
  const graph = new SceneGraph()
  const pageId = graph.getPages()[0]!.id
  for (const shape of shapes) {
    const color = { r: shape.color[0], g: shape.color[1], b: shape.color[2], a: 1 }
    graph.createNode('RECTANGLE', pageId, { x: shape.x, y: shape.y, width: 8, height: 8, fills: [{ type: 'SOLID', color, opacity: 1, visible: true }] })
  }
  return { graph, pageId }
}

const { graph, pageId } = page()

/** A renderer settled on the page at the origin, then panned a step a frame, back and forth. */
function panning(tiled: boolean): { frames: () => void; peakBytes: () => number } {
  const renderer = new CanvasRenderer(ck, makeRasterSurface(ck, WIDTH, HEIGHT))
  renderer.pageId = pageId
  renderer.viewportWidth = WIDTH
  renderer.viewportHeight = HEIGHT
  renderer.tiledSceneEnabled = tiled
  let peak = 0
  const frame = () => {
    renderer.render(graph, new Set(), undefined, 1, 'scene')
    const backing = renderer.retainedBacking.backing
    const pictures = renderer.tiledScene.chunkPictures.byteSize() + renderer.subtreePictures.byteSize()
    const bytes = pictures + renderer.tiledScene.tiles.byteSize() + (backing ? backing.width * backing.height * backing.dpr * backing.dpr * 4 : 0)
    peak = Math.max(peak, bytes)
  }
  for (let k = 0; k < 200 && (renderer.tiledScenePending || renderer.sceneBackingNeedsCrispRender || k === 0); k++) frame()
  let direction = -1
  const frames = () => {
    renderer.navigationPhase = 'pan'
    for (let k = 0; k < FRAMES; k++) {
      renderer.panX += direction * STEP
      frame()
    }
    direction = -direction
    renderer.navigationPhase = 'idle'
    frame()
  }
  return { frames, peakBytes: () => peak }
}

function bareFloor(): () => void {
  const surface = makeRasterSurface(ck, WIDTH, HEIGHT)!
  const fill = new ck.Paint()
  fill.setAntiAlias(true)
  let panX = 0
  let direction = -1
  const draw = () => {
    const canvas = surface.getCanvas()
    canvas.clear(ck.WHITE)
    for (const shape of shapes) {
      const x = shape.x + panX
      if (x + 8 < 0 || x > WIDTH || shape.y > HEIGHT) continue
      fill.setColor(ck.Color4f(shape.color[0], shape.color[1], shape.color[2], 1))
      canvas.drawRect(ck.XYWHRect(x, shape.y, 8, 8), fill)
    }
    surface.flush()
  }
  return () => {
    for (let k = 0; k < FRAMES; k++) {
      panX += direction * STEP
      draw()
    }
    direction = -direction
    draw()
  }
}

describe('panning the 100,000-node page', () => {
  const tiled = panning(true)
  const retained = panning(false)
  const floor = bareFloor()

  reportRatio('tiled-mode pan frames', tiled.frames, 'bare CanvasKit draw calls of the visible shapes', floor, 7)
  reportRatio('retained-mode pan frames', retained.frames, 'bare CanvasKit draw calls of the visible shapes', floor, 7)
  console.log(`peak cache bytes: tiled ${tiled.peakBytes()}, retained ${retained.peakBytes()}`)

  bench('tiled mode, 21 frames', tiled.frames, { time: 1000 })
  bench('retained mode, 21 frames', retained.frames, { time: 1000 })
  bench('bare CanvasKit floor, 21 frames', floor, { time: 1000 })
})
