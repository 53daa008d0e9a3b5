import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { mapPoint } from '../../model/graph/geometry/matrix'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { absoluteTransform } from '../../model/graph/tree/transform'
import { COMPONENT_COLOR } from '../renderer/overlay-style'
import { solid } from '../test-support/paints'
import { near, overlayProbe, type OverlayProbe } from '../test-support/overlay-probe'
import { sectionTextColor } from './draw-labels'
import { hitTestComponentLabel, hitTestFrameTitle, hitTestSectionTitle } from './label-hit-tests'
import { LabelParagraphCache } from './label-paragraphs'

let probe: OverlayProbe
beforeAll(async () => {
  probe = await overlayProbe(400, 300)
})
afterAll(() => probe.destroy())

function scene() {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const outer = graph.createNode('SECTION', page, { name: 'Outer', x: 50, y: 60, width: 300, height: 200, fills: [solid(0.1, 0.1, 0.2)] })
  const inner = graph.createNode('SECTION', outer.id, { name: 'Inner', x: 20, y: 60, width: 200, height: 100, fills: [] })
  const component = graph.createNode('COMPONENT', page, { name: 'Button', x: 50, y: 300, width: 120, height: 40 })
  const frame = graph.createNode('FRAME', page, { name: 'Card', x: 200, y: 300, width: 100, height: 60 })
  const deepComponent = graph.createNode('COMPONENT', frame.id, { name: 'Deep', x: 10, y: 20, width: 50, height: 20 })
  return { graph, page, outer, inner, component, frame, deepComponent }
}

describe('label hit tests', () => {
  const s = scene()
  const draw = (zoom: number) => probe.draw(s.graph, { currentPageId: s.page, zoom, panX: 0, panY: 0 })

  it.each([
    ['on the outer title, 30 px above the section', 1, 55, 45, 'Outer'],
    ['on the nested title, inside its section', 1, 80, 128, 'Inner'],
    ['inside the section body', 1, 60, 100, null],
    ['above the title', 1, 55, 25, null],
    ['at zoom 2 the title reaches 15 units above', 2, 55, 50, 'Outer'],
    ['at zoom 2 a point 25 units above is clear', 2, 55, 35, null],
  ])('section title: %s', (_, zoom, x, y, name) => {
    draw(zoom)
    expect(hitTestSectionTitle(probe.renderer, s.graph, x, y)?.name ?? null).toBe(name)
  })

  it('component labels belong to top-level components only; the frame title to the one selected top-level frame', () => {
    draw(1)
    expect(hitTestComponentLabel(probe.renderer, s.graph, 55, 290)?.name).toBe('Button')
    expect(hitTestComponentLabel(probe.renderer, s.graph, 215, 315)).toBeNull()
    expect(hitTestFrameTitle(probe.renderer, s.graph, 205, 286, new Set([s.frame.id]))?.name).toBe('Card')
    expect(hitTestFrameTitle(probe.renderer, s.graph, 205, 286, new Set([s.frame.id, s.component.id]))).toBeNull()
    expect(hitTestFrameTitle(probe.renderer, s.graph, 205, 295, new Set([s.frame.id]))).toBeNull()
  })

  it('where titles overlap, the section drawn on top wins', () => {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!.id
    graph.createNode('SECTION', page, { name: 'Below', x: 0, y: 100, width: 200, height: 100 })
    graph.createNode('SECTION', page, { name: 'Above', x: 0, y: 100, width: 200, height: 100 })
    probe.draw(graph, { currentPageId: page })
    expect(hitTestSectionTitle(probe.renderer, graph, 10, 85)?.name).toBe('Above')
  })

  it('a turned section is hit along its turned title', () => {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!.id
    const section = graph.createNode('SECTION', page, { name: 'Turned', x: 100, y: 100, width: 200, height: 100, rotation: 60 })
    probe.draw(graph, { currentPageId: page })
    const world = (x: number, y: number) => mapPoint(absoluteTransform(section, graph), { x, y })
    const title = world(10, -15)
    const body = world(10, 15)
    expect(Math.hypot(title.x - 110, title.y + 15 - 100)).toBeGreaterThan(5)
    expect(hitTestSectionTitle(probe.renderer, graph, title.x, title.y)?.name).toBe('Turned')
    expect(hitTestSectionTitle(probe.renderer, graph, body.x, body.y)).toBeNull()
    expect(hitTestSectionTitle(probe.renderer, graph, 110, 85)).toBeNull()
  })
})

describe('label drawing', () => {
  it('a dark section gets white title text, an unfilled one a grey pill with white text; components get their icon', () => {
    const s = scene()
    const image = probe.draw(s.graph, { currentPageId: s.page })
    const whiteIn = (x0: number, y0: number, x1: number, y1: number) => {
      let count = 0
      for (let y = y0; y < y1; y++) for (let x = x0; x < x1; x++) if (near(image.at(x, y), { r: 1, g: 1, b: 1 }, 60)) count++
      return count
    }
    expect(near(image.at(52, 32), { r: 0.1, g: 0.1, b: 0.2 }, 8)).toBe(true)
    expect(whiteIn(58, 34, 100, 52)).toBeGreaterThan(10)
    expect(near(image.at(78, 128), { r: 0.37, g: 0.37, b: 0.37 }, 8)).toBe(true)
    expect(whiteIn(84, 130, 110, 146)).toBeGreaterThan(10)
    expect(near(image.at(55, 291), COMPONENT_COLOR, 20)).toBe(true)
  })

  it.each([
    [{ r: 0.1, g: 0.1, b: 0.1, a: 1 }, 'white'],
    [{ r: 0.9, g: 0.9, b: 0.2, a: 1 }, 'black'],
    [{ r: 0, g: 0, b: 0, a: 0 }, 'black'],
  ])('text on a %o pill over the light page is %s', (pill, expected) => {
    const text = sectionTextColor(pill, { r: 0.96, g: 0.96, b: 0.96 })
    expect(text.r === 1 ? 'white' : 'black').toBe(expected)
  })

  it('keeps at most 512 label paragraphs, newest use last, and empties when the fonts change', () => {
    const cache = new LabelParagraphCache()
    const { ck } = probe.renderer
    const get = (text: string, generation = 1) => cache.get(ck, probe.renderer.fontProvider, generation, text, 11, 100, { r: 0, g: 0, b: 0 })
    const first = get('label 0')
    for (let k = 1; k < 512; k++) get(`label ${k}`)
    expect(get('label 0')).toBe(first)
    get('label 512')
    expect(cache.size).toBe(512)
    expect(get('label 0')).toBe(first)
    get('fresh', 2)
    expect(cache.size).toBe(1)
    cache.clear()
  })
})
