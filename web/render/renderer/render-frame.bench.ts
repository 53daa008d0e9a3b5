// One frame of a page of 10,000 mixed nodes against the bare CanvasKit calls that draw the same shapes: the ratio
// is what the renderer adds (tree walk, transforms, paint set-up, culling tests).
import { bench, describe } from 'vitest'
import { printRatio, reportRatio } from '../../model/graph/bench/measure'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { makeRasterSurface } from '../export/raster-surface'
import { CanvasRenderer } from './canvas-renderer'

const ck = await initCanvasKit()
const COLUMNS = 100
const ROWS = 100
const SIZE = 1000

interface Shape {
  kind: 'rect' | 'rrect' | 'oval' | 'stroked'
  x: number
  y: number
  color: [number, number, number]
}

function shapes(): Shape[] {
  const kinds = ['rect', 'rrect', 'oval', 'stroked'] as const
  return Array.from({ length: COLUMNS * ROWS }, (_, k) => ({
    kind: kinds[k % 4]!,
    x: (k % COLUMNS) * 10,
    y: Math.floor(k / COLUMNS) * 10,
    color: [(k % 7) / 7, (k % 11) / 11, (k % 13) / 13],
  }))
}

function scene(list: Shape[]): { graph: SceneGraph; pageId: string } {
  const graph = new SceneGraph()
  const pageId = graph.getPages()[0]!.id
  // Groups of 100 under frames, as designs nest.
  let frame = ''
  list.forEach((shape, k) => {
    if (k % 100 === 0) frame = graph.createNode('FRAME', pageId, { x: 0, y: 0, width: SIZE, height: SIZE }).id
    const fill = { type: 'SOLID' as const, color: { r: shape.color[0], g: shape.color[1], b: shape.color[2], a: 1 }, opacity: 1, visible: true }
    const fields = { x: shape.x, y: shape.y, width: 8, height: 8 }
    if (shape.kind === 'oval') graph.createNode('ELLIPSE', frame, { ...fields, fills: [fill] })
    else if (shape.kind === 'rrect') graph.createNode('RECTANGLE', frame, { ...fields, cornerRadius: 2, fills: [fill] })
    else if (shape.kind === 'stroked') graph.createNode('RECTANGLE', frame, { ...fields, fills: [fill], strokes: [{ color: { r: 0, g: 0, b: 0, a: 1 }, weight: 1, opacity: 1, visible: true, align: 'CENTER' }] })
    else graph.createNode('RECTANGLE', frame, { ...fields, fills: [fill] })
  })
  return { graph, pageId }
}

function bareDrawer(list: Shape[]) {
  const surface = makeRasterSurface(ck, SIZE, SIZE)!
  const fill = new ck.Paint()
  fill.setAntiAlias(true)
  const stroke = new ck.Paint()
  stroke.setAntiAlias(true)
  stroke.setStyle(ck.PaintStyle.Stroke)
  stroke.setStrokeWidth(1)
  return () => {
    const canvas = surface.getCanvas()
    canvas.clear(ck.WHITE)
    for (const shape of list) {
      fill.setColor(ck.Color4f(shape.color[0], shape.color[1], shape.color[2], 1))
      const rect = ck.XYWHRect(shape.x, shape.y, 8, 8)
      if (shape.kind === 'oval') canvas.drawOval(rect, fill)
      else if (shape.kind === 'rrect') canvas.drawRRect(ck.RRectXY(rect, 2, 2), fill)
      else canvas.drawRect(rect, fill)
      if (shape.kind === 'stroked') canvas.drawRect(rect, stroke)
    }
    surface.flush()
  }
}

describe('a frame of 10,000 mixed nodes', () => {
  const list = shapes()
  const { graph, pageId } = scene(list)
  const renderer = new CanvasRenderer(ck, makeRasterSurface(ck, SIZE, SIZE))
  renderer.pageId = pageId
  renderer.viewportWidth = SIZE
  renderer.viewportHeight = SIZE
  const frame = () => renderer.render(graph)
  const floor = bareDrawer(list)
  // An editor draws frame after frame: both sides are measured once the engine has optimised them.
  for (let warmup = 0; warmup < 20; warmup++) {
    frame()
    floor()
  }

  reportRatio('CanvasRenderer.render of 10,000 mixed nodes', frame, 'bare CanvasKit draw calls', floor, 7)

  bench('CanvasRenderer.render', frame, { time: 1000 })
  bench('bare CanvasKit draw calls floor', floor, { time: 1000 })
})

// An edit on a large page records again only the top-level frame it reaches: a frame after it, against one
// after a change no node event explains, which records all 100 frames again. On the scene layer of the
// editor's canvas the edit mends only its part of the retained backing, against the backing built again.
for (const layer of ['full', 'scene'] as const) {
  describe(`a ${layer}-layer frame after an edit of one node of 10,000`, () => {
    const { graph, pageId } = scene(shapes())
    const renderer = new CanvasRenderer(ck, makeRasterSurface(ck, SIZE, SIZE))
    renderer.pageId = pageId
    renderer.viewportWidth = SIZE
    renderer.viewportHeight = SIZE
    const target = graph.getChildren(graph.getChildren(pageId)[0]!.id)[0]!.id
    let version = 1
    let x = 0
    const edited = () => {
      graph.updateNode(target, { x: (x = 1 - x) })
      renderer.invalidateNodePicture(target)
      renderer.render(graph, new Set(), undefined, ++version, layer)
    }
    // A large page's scene is drawn in steps when much is to be recorded: the floor runs them all.
    const unexplained = () => {
      renderer.render(graph, new Set(), undefined, ++version, layer)
      while (renderer.scenePending || renderer.retainedBacking.build) renderer.render(graph, new Set(), undefined, version, layer)
    }
    for (let warmup = 0; warmup < 10; warmup++) {
      edited()
      unexplained()
    }
    reportRatio(`a ${layer}-layer frame after an edit reaching 1 of 100 top-level frames`, edited, 'frame recording all 100 again', unexplained, 9)
  })
}

// A large page's first frame is drawn in steps that leave the page its turn between them: the longest step
// against the same first frame drawn whole.
describe('the first frame of a page of 10,000 nodes', () => {
  const { graph, pageId } = scene(shapes())
  const rendererFor = (whole: boolean) => {
    const renderer = new CanvasRenderer(ck, makeRasterSurface(ck, SIZE, SIZE))
    renderer.pageId = pageId
    renderer.viewportWidth = SIZE
    renderer.viewportHeight = SIZE
    if (whole) renderer.pageSteps.isLarge = () => false
    return renderer
  }
  const stepped = rendererFor(false)
  const whole = rendererFor(true)
  let version = 0
  const fresh = (renderer: CanvasRenderer) => {
    renderer.invalidateAllPictures()
    renderer.sceneFrame.dispose()
    return ++version
  }
  const longestStep = () => {
    const frameVersion = fresh(stepped)
    let longest = 0
    do {
      const start = performance.now()
      stepped.render(graph, new Set(), undefined, frameVersion)
      longest = Math.max(longest, performance.now() - start)
    } while (stepped.scenePending)
    return longest
  }
  const wholeFrame = () => {
    const frameVersion = fresh(whole)
    const start = performance.now()
    whole.render(graph, new Set(), undefined, frameVersion)
    return performance.now() - start
  }
  for (let warmup = 0; warmup < 5; warmup++) {
    longestStep()
    wholeFrame()
  }
  const steps: number[] = []
  const wholes: number[] = []
  for (let round = 0; round < 9; round++) {
    steps.push(longestStep())
    wholes.push(wholeFrame())
  }
  printRatio('the longest step of the first frame of a page of 10,000 nodes in 100 frames', steps, 'same first frame drawn whole', wholes)
  bench('figures printed above', () => {}, { iterations: 1 })
})
