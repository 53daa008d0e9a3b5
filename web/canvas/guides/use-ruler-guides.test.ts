import { describe, expect, it } from 'vitest'
import { ref } from 'vue'
import { testStore } from '../../model/editor/store/store-test-support'
import { useCanvasCoordinates } from '../tools/use-canvas-coordinates'
import { useRulerGuides, type GuideDrag } from './use-ruler-guides'

/** Zoom 1, no pan: screen and canvas points coincide. A frame at (100, 100), 200 × 200. */
function setup() {
  const { store } = testStore()
  const pageId = store.state.currentPageId
  const fills = [{ type: 'SOLID' as const, color: { r: 1, g: 1, b: 1, a: 1 }, opacity: 1, visible: true }]
  const frame = store.graph.createNode('FRAME', pageId, { x: 100, y: 100, width: 200, height: 200, fills })
  const canvasRef = ref({ clientWidth: 800, clientHeight: 600 } as HTMLElement)
  const none = () => null
  const { canvasToLocal } = useCanvasCoordinates(canvasRef, store, none, none, none)
  let drag: GuideDrag | null = null
  const guides = useRulerGuides({ canvasRef, editor: store, canvasToLocal, setDrag: (d) => void (drag = d), setCursor: () => {} })
  const dragTo = (x: number, y: number) => {
    guides.handleMove(drag!, x, y, x, y)
    guides.finish(drag!)
  }
  const pressExisting = (x: number, y: number, alt: boolean) => expect(guides.tryStartExisting(x, y, alt)).toBe(true)
  return { store, graph: store.graph, pageId, frameId: frame.id, guides, dragTo, pressExisting }
}

describe('ruler guide gestures', () => {
  it('makes a guide dragged from the top ruler into a frame one guide of that frame, which undo removes', () => {
    const { store, graph, frameId, guides, dragTo } = setup()
    expect(guides.tryStartFromRuler(150, 10, 150, 10)).toBe(true)
    dragTo(150, 160)
    const [guide] = graph.getNode(frameId)!.guides
    expect(graph.getNode(frameId)!.guides).toEqual([{ id: guide!.id, axis: 'y', position: 60 }])
    expect(store.state.guides.selected).toEqual({ ownerId: frameId, guideId: guide!.id })
    expect(store.state.guides.preview).toBeNull()
    store.undo.undo()
    expect(graph.getNode(frameId)!.guides).toEqual([])
  })

  it('deletes a page guide dragged onto a ruler, copies it with Alt, moves it into a frame otherwise', () => {
    const { graph, pageId, frameId, dragTo, pressExisting } = setup()
    const added = () => graph.getNode(pageId)!.guides
    graph.updateNode(pageId, { guides: [{ id: 'g', axis: 'x', position: 50 }] })

    pressExisting(50, 400, true)
    dragTo(70, 400)
    expect(added().map((g) => g.position)).toEqual([50, 70])

    pressExisting(70, 400, false)
    dragTo(150, 150)
    expect(added().map((g) => g.position)).toEqual([50])
    expect(graph.getNode(frameId)!.guides.map((g) => g.position)).toEqual([50])

    pressExisting(50, 400, false)
    dragTo(10, 400)
    expect(added()).toEqual([])
  })

  it('gives a guide dropped on a shape of the page, not in a frame, to the page', () => {
    const { graph, pageId, guides, dragTo } = setup()
    graph.createNode('RECTANGLE', pageId, { x: 400, y: 400, width: 50, height: 50 })
    expect(guides.tryStartFromRuler(5, 420, 5, 420)).toBe(true)
    dragTo(420, 420)
    expect(graph.getNode(pageId)!.guides).toMatchObject([{ axis: 'x', position: 420 }])
  })

  it('hovers guides and rulers with their cursors, and deletes the selected guide on Delete unless text is edited', () => {
    const { store, graph, pageId, guides } = setup()
    graph.updateNode(pageId, { guides: [{ id: 'g', axis: 'y', position: 300 }] })
    expect(guides.updateHover(10, 100)).toBe('ew-resize')
    expect(guides.updateHover(400, 302)).toBe('ns-resize')
    expect(store.state.guides.hovered).toEqual({ ownerId: pageId, guideId: 'g' })
    store.setSelectedGuide({ ownerId: pageId, guideId: 'g' })
    const key = (code: string) => ({ code, preventDefault: () => {} })
    store.state.editingTextId = 'text'
    expect(guides.deleteSelected(key('Delete'))).toBe(false)
    store.state.editingTextId = null
    expect(guides.deleteSelected(key('KeyA'))).toBe(false)
    expect(guides.deleteSelected(key('Backspace'))).toBe(true)
    expect(graph.getNode(pageId)!.guides).toEqual([])
    expect(store.state.guides.selected).toBeNull()
  })

  it('ignores the ruler while the rulers are hidden, and a press without a move adds nothing', () => {
    const { store, graph, pageId, guides } = setup()
    store.state.showRulers = false
    expect(guides.tryStartFromRuler(150, 10, 150, 10)).toBe(false)
    store.state.showRulers = true
    expect(guides.tryStartFromRuler(5, 150, 5, 150)).toBe(true)
    expect(guides.tryStartFromRuler(5, 5, 5, 5)).toBe(false)
    expect(graph.getNode(pageId)!.guides).toEqual([])
  })
})
