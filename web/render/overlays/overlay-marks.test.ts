import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import type { EditorState } from '../../model/editor/editor-state'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { COMPONENT_COLOR, DIMENSION_LABEL_COLOR, GAP_OVERLAY_COLOR, SELECTION_COLOR } from '../renderer/overlay-style'
import { near, overlayProbe, type OverlayProbe } from '../test-support/overlay-probe'
import { layoutGaps } from './draw-auto-layout-hover'
import { GUIDE_IDLE, GUIDE_SELECTED } from './draw-guides'
import { distanceToSegment, guideScreenSegment } from './guide-geometry'
import { measurementGaps } from './measurement-gaps'

let probe: OverlayProbe
beforeAll(async () => {
  probe = await overlayProbe(300, 200)
})
afterAll(() => probe.destroy())

const box = (x: number, y: number, width: number, height: number) => ({ x, y, width, height })
const transparent = (pixel: number[]) => pixel[3]! < 20

describe('measurement gaps', () => {
  it.each([
    ['B right of A, overlapping rows: one gap at the overlap middle', box(0, 0, 10, 10), box(30, 5, 10, 10), [{ x1: 10, y1: 7.5, x2: 30, y2: 7.5, value: 20 }]],
    ['B below-right: both gaps along the edges of A facing B', box(0, 0, 10, 10), box(20, 30, 5, 5), [{ x1: 10, y1: 10, x2: 20, y2: 10, value: 10 }, { x1: 10, y1: 10, x2: 10, y2: 30, value: 20 }]],
    ['A inside B: four gaps on A\u2019s centre lines', box(10, 20, 10, 10), box(0, 0, 40, 40), [
      { x1: 0, y1: 25, x2: 10, y2: 25, value: 10 },
      { x1: 20, y1: 25, x2: 40, y2: 25, value: 20 },
      { x1: 15, y1: 0, x2: 15, y2: 20, value: 20 },
      { x1: 15, y1: 30, x2: 15, y2: 40, value: 10 },
    ]],
    ['B inside A touching on the left: the zero gap is left out', box(0, 0, 40, 40), box(0, 10, 10, 10), [
      { x1: 10, y1: 15, x2: 40, y2: 15, value: 30 },
      { x1: 5, y1: 0, x2: 5, y2: 10, value: 10 },
      { x1: 5, y1: 20, x2: 5, y2: 40, value: 20 },
    ]],
    ['overlapping boxes: nothing', box(0, 0, 20, 20), box(10, 10, 20, 20), []],
  ])('%s', (_, a, b, gaps) => {
    expect(measurementGaps(a, b)).toEqual(gaps)
  })
})

describe('guide geometry', () => {
  it('page guides cross the view; frame guides span the frame under its transform; distances clamp to the ends', () => {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!
    const frame = graph.createNode('FRAME', page.id, { x: 100, y: 50, width: 40, height: 20 })
    const view = { panX: 10, panY: 20, zoom: 2, width: 300, height: 200 }
    expect(guideScreenSegment(graph, page, { axis: 'x', position: 30 }, view)).toEqual({ x1: 70, y1: 0, x2: 70, y2: 200 })
    expect(guideScreenSegment(graph, frame, { axis: 'y', position: 5 }, view)).toEqual({ x1: 210, y1: 130, x2: 290, y2: 130 })
    expect(distanceToSegment(300, 130, { x1: 210, y1: 130, x2: 290, y2: 130 })).toBe(10)
    expect(distanceToSegment(250, 126, { x1: 210, y1: 130, x2: 290, y2: 130 })).toBe(4)
  })
})

describe('auto-layout gaps', () => {
  it('spans the content box between in-flow children, none without spacing', () => {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!.id
    const frame = graph.createNode('FRAME', page, { layoutMode: 'HORIZONTAL', itemSpacing: 10, paddingTop: 5, paddingBottom: 5, width: 100, height: 40 })
    const a = graph.createNode('RECTANGLE', frame.id, { x: 0, y: 5, width: 20, height: 30 })
    const b = graph.createNode('RECTANGLE', frame.id, { x: 30, y: 5, width: 20, height: 30 })
    expect(layoutGaps(frame, [a, b])).toEqual([{ x: 20, y: 5, width: 10, height: 30 }])
    expect(layoutGaps({ ...frame, itemSpacing: 0 }, [a, b])).toEqual([])
  })
})

describe('overlay pixels', () => {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const ellipse = graph.createNode('ELLIPSE', page, { x: 20, y: 20, width: 100, height: 60 })
  const rect = graph.createNode('RECTANGLE', page, { x: 200, y: 40, width: 40, height: 40 })
  const instance = graph.createNode('INSTANCE', page, { x: 150, y: 130, width: 40, height: 40 })
  const frame = graph.createNode('FRAME', page, { x: 20, y: 120, width: 100, height: 60, layoutMode: 'HORIZONTAL', itemSpacing: 20, paddingLeft: 0, paddingTop: 10, paddingBottom: 10 })
  graph.createNode('RECTANGLE', frame.id, { x: 0, y: 10, width: 30, height: 40 })
  graph.createNode('RECTANGLE', frame.id, { x: 50, y: 10, width: 30, height: 40 })
  graph.updateNode(page, { guides: [{ id: 'g1', axis: 'x', position: 280.5 }, { id: 'g2', axis: 'x', position: 290 }] })
  const base = { currentPageId: page }

  it.each<[string, Partial<EditorState>, [number, number], { r: number; g: number; b: number } | null]>([
    ['the hovered ellipse is outlined along its curve', { hoveredNodeId: ellipse.id }, [20, 50], SELECTION_COLOR],
    ['but not across its bounding box corner', { hoveredNodeId: ellipse.id }, [21, 21], null],
    ['a hovered instance is outlined in the component colour', { hoveredNodeId: instance.id }, [150, 150], COMPONENT_COLOR],
    ['measuring shows the distance line from the selection to the hovered node', { selectedIds: new Set([rect.id]), hoveredNodeId: ellipse.id, measurementMode: 'shallow' }, [130, 60], DIMENSION_LABEL_COLOR],
    ['measuring outlines the hovered box rather than its shape', { selectedIds: new Set([rect.id]), hoveredNodeId: ellipse.id, measurementMode: 'shallow' }, [20, 25], DIMENSION_LABEL_COLOR],
    ['hovered spacing hatches the gap between the children', { autoLayoutHover: { nodeId: frame.id, kind: 'spacing', index: 0, side: null } }, [60, 140], GAP_OVERLAY_COLOR],
    ['a page guide is drawn idle', {}, [280, 100], GUIDE_IDLE],
    ['a selected page guide is drawn in the selected colour', { guides: { preview: null, hovered: null, selected: { ownerId: page, guideId: 'g2' }, redline: null } }, [290, 100], GUIDE_SELECTED],
    ['a remote collaborator\u2019s arrow in their colour', { remoteCursors: [{ x: 250, y: 150, color: { r: 0, g: 0.8, b: 0 }, name: 'Ana', selection: [] }] }, [252, 156], { r: 0, g: 0.8, b: 0 }],
    ['a pen vertex circle', { penState: { vertices: [{ x: 40, y: 100 }, { x: 80, y: 100 }], segments: [{ start: 0, end: 1, tangentStart: { x: 0, y: 0 }, tangentEnd: { x: 0, y: 0 } }] }, penCursorX: 100, penCursorY: 100 }, [40, 97], SELECTION_COLOR],
  ])('%s', (_, state, [x, y], color) => {
    const pixel = probe.draw(graph, { ...base, ...state }).at(x, y)
    if (color) expect(near(pixel, color, 70), `${pixel}`).toBe(true)
    else expect(transparent(pixel), `${pixel}`).toBe(true)
  })

  it('point editing draws the edited network, its vertices and the handles next to the selection', () => {
    const vector = graph.createNode('VECTOR', page, { x: 150, y: 20, width: 100, height: 60 })
    // The edited network is kept in page coordinates.
    const nodeEditState = {
      nodeId: vector.id,
      vertices: [{ x: 150, y: 20 }, { x: 250, y: 20 }, { x: 250, y: 80 }],
      segments: [
        { start: 0, end: 1, tangentStart: { x: 0, y: 0 }, tangentEnd: { x: 0, y: 0 } },
        { start: 1, end: 2, tangentStart: { x: 0, y: 0 }, tangentEnd: { x: -20, y: 0 } },
      ],
      regions: [],
      selectedVertexIndices: new Set([1]),
      selectedHandles: new Set<number>(),
      hoveredHandleInfo: null,
    }
    const image = probe.draw(graph, { ...base, nodeEditState })
    expect(near(image.at(250, 20), SELECTION_COLOR, 60)).toBe(true)
    expect(near(image.at(200, 20), { r: 0.698, g: 0.698, b: 0.698 }, 60)).toBe(true)
    // Vertex 2 joins the selected vertex, so its tangent shows as a line ending in a diamond.
    expect(near(image.at(240, 80), { r: 0.6, g: 0.6, b: 0.6 }, 10)).toBe(true)
    expect(near(image.at(230, 80), { r: 1, g: 1, b: 1 }, 10)).toBe(true)
    graph.deleteNode(vector.id)
  })

  it('the edited text shows its box, its selection and, with nothing selected, its caret', () => {
    const text = graph.createNode('TEXT', page, { x: 150, y: 100, width: 100, height: 30, text: 'Hi' })
    const state = { ...base, editingTextId: text.id, selectedIds: new Set([text.id]) }
    const selected = probe.draw(graph, state, { textEditor: { selectionRects: [{ x: 10, y: 5, width: 40, height: 20 }], caretVisible: true, caret: { x: 70, top: 5, bottom: 25 } } })
    expect(selected.at(30, 15)[3]).toBe(0)
    expect(selected.at(180, 115)[3]).toBeGreaterThan(50)
    expect(transparent(selected.at(220, 115))).toBe(true)
    const caret = probe.draw(graph, state, { textEditor: { selectionRects: [], caretVisible: true, caret: { x: 70.5, top: 5, bottom: 25 } } })
    expect(caret.at(220, 115)).toEqual([0, 0, 0, 255])
    graph.deleteNode(text.id)
  })
})

describe('selection', () => {
  it('dashes a nested parent, not a top-level one, and turns with a rotation preview', () => {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!.id
    const outer = graph.createNode('FRAME', page, { x: 10, y: 10, width: 280, height: 180 })
    const group = graph.createNode('FRAME', outer.id, { x: 20.5, y: 20.5, width: 100, height: 100 })
    const leaf = graph.createNode('RECTANGLE', group.id, { x: 40, y: 40, width: 20, height: 20 })
    const nested = probe.draw(graph, { currentPageId: page, selectedIds: new Set([leaf.id]) })
    expect(near(nested.at(32, 30), SELECTION_COLOR, 70)).toBe(true)
    expect(nested.at(10, 100)[3]).toBe(0)
    const plain = probe.draw(graph, { currentPageId: page, selectedIds: new Set([group.id]) })
    expect(plain.at(10, 100)[3]).toBe(0)
    // Turned 45° the group's corner leaves its box; the box's top-left corner stays clear.
    const turned = probe.draw(graph, { currentPageId: page, selectedIds: new Set([group.id]), rotationPreview: { nodeId: group.id, angle: 45 } })
    expect(turned.at(33, 33)[3]).toBe(0)
    expect(plain.at(33, 30)[3]).toBeGreaterThan(100)
  })
})

describe('text on a path', () => {
  it('shows its path, the dashed box with handles but no rotation handle, a centre cross and the start handle', () => {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!.id
    const straight = { start: 0, end: 1, tangentStart: { x: 0, y: 0 }, tangentEnd: { x: 0, y: 0 } }
    const textPathData = { network: { vertices: [{ x: 0, y: 50 }, { x: 100, y: 50 }], segments: [straight], regions: [] }, normalizedSize: { x: 100, y: 100 }, tValue: 0.1, forward: true }
    const text = graph.createNode('TEXT', page, { x: 20, y: 20, width: 200, height: 100, text: 'Along', textPathData, textPathBox: { x: 0, y: 50, width: 200, height: 100 } })
    const image = probe.draw(graph, { currentPageId: page, selectedIds: new Set([text.id]) })
    expect(near(image.at(40, 120), { r: 1, g: 1, b: 1 }, 10)).toBe(true)
    expect(near(image.at(20, 70), { r: 1, g: 1, b: 1 }, 10)).toBe(true)
    expect(near(image.at(120, 115), SELECTION_COLOR, 70)).toBe(true)
    expect(near(image.at(80, 120), SELECTION_COLOR, 70)).toBe(true)
    expect(image.at(120, 46)[3]).toBe(0)
  })

  it('stands the caret up from the glyph it is at', () => {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!.id
    const glyph = (x: number) => ({ commandsBlob: new Uint8Array(), x, y: 100, fontSize: 20, rotation: 0 })
    const text = graph.createNode('TEXT', page, { x: 20, y: 20, width: 200, height: 100, text: 'ab', textPathData: { network: { vertices: [], segments: [], regions: [] }, normalizedSize: { x: 1, y: 1 }, tValue: 0, forward: true }, derivedTextGlyphs: [glyph(10), glyph(50.25)] })
    const image = probe.draw(graph, { currentPageId: page, editingTextId: text.id }, { textEditor: { caretVisible: true, caretIndex: 7 } })
    expect(image.at(70, 110)[3]).toBeGreaterThan(200)
    expect(image.at(70, 100)[3]).toBe(0)
    expect(image.at(30, 110)[3]).toBe(0)
  })
})

describe('rulers', () => {
  it('give way to badges at the selection edges and take the theme\u2019s colours', () => {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!.id
    const node = graph.createNode('RECTANGLE', page, { x: 100, y: 60, width: 80, height: 50 })
    const theme = { background: { r: 0.9, g: 0.9, b: 0.9 }, tick: { r: 0.5, g: 0.5, b: 0.5 }, text: { r: 0, g: 0, b: 0 }, label: { r: 1, g: 1, b: 1 } }
    const image = probe.draw(graph, { currentPageId: page, selectedIds: new Set([node.id]), rulerTheme: theme }, { rulers: true })
    expect(near(image.at(150, 2), { r: 0.9 * 0.7 + 0.23 * 0.3, g: 0.9 * 0.7 + 0.51 * 0.3, b: 0.9 * 0.7 + 0.96 * 0.3 }, 12)).toBe(true)
    expect(near(image.at(60, 2), { r: 0.9, g: 0.9, b: 0.9 }, 4)).toBe(true)
    // The badges of the left and right edges sit on the top ruler, centred on the edges.
    expect(near(image.at(100, 5), SELECTION_COLOR, 30)).toBe(true)
    expect(near(image.at(180, 5), SELECTION_COLOR, 30)).toBe(true)
  })
})
