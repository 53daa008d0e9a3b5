import { describe, expect, it } from 'vitest'
import { testStore } from '../store/store-test-support'

function setup() {
  const { store } = testStore()
  const pageId = store.state.currentPageId
  const frame = store.graph.createNode('FRAME', pageId, { width: 100, height: 100 })
  const events: string[] = []
  store.onEditorEvent('guides:changed', (ownerId, guides) => events.push(`${ownerId}:${guides.map((g) => g.position).join(',')}`))
  return { store, graph: store.graph, guides: store.rulerGuides, pageId, frameId: frame.id, events }
}

describe('ruler guides', () => {
  it('are owned by pages, frames and components only, and refuse positions that are not finite', () => {
    const { graph, guides, pageId } = setup()
    const group = graph.createNode('GROUP', pageId, {})
    const component = graph.createNode('COMPONENT', pageId, {})
    expect(guides.addGuide(group.id, 'x', 10)).toBeNull()
    expect(guides.addGuide(pageId, 'x', Number.NaN)).toBeNull()
    expect(guides.addGuide(component.id, 'y', 10)).toMatch(/^guide:[0-9a-f-]{36}$/)
  })

  it('records nothing for a move to the current position, and lists `guides` once as edited', () => {
    const { store, graph, guides, pageId } = setup()
    graph.getNode(pageId)!.source.editedFields = []
    const id = guides.addGuide(pageId, 'x', 10)!
    expect(guides.moveGuide(pageId, id, 10)).toBe(false)
    expect(guides.moveGuide(pageId, id, 20)).toBe(true)
    guides.addGuide(pageId, 'y', 5)
    expect(guides.removeGuide(pageId, id)).toBe(true)
    expect(guides.removeGuide(pageId, id)).toBe(false)
    expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Add guide', 'Move guide', 'Add guide', 'Remove guide'])
    expect(graph.getNode(pageId)!.source.editedFields.filter((field) => field === 'guides')).toHaveLength(1)
  })

  it('transfers a guide into a frame in one step whose undo puts it back; into its own owner it only moves', () => {
    const { store, graph, guides, pageId, frameId, events } = setup()
    const id = guides.addGuide(pageId, 'x', 40)!
    events.length = 0
    expect(guides.transferGuide(pageId, frameId, id, 15)).toBe(true)
    expect(graph.getNode(pageId)!.guides).toEqual([])
    expect(graph.getNode(frameId)!.guides).toEqual([{ id, axis: 'x', position: 15 }])
    store.undo.undo()
    expect(graph.getNode(pageId)!.guides).toEqual([{ id, axis: 'x', position: 40 }])
    expect(graph.getNode(frameId)!.guides).toEqual([])
    expect(events).toEqual([`${pageId}:`, `${frameId}:15`, `${pageId}:40`, `${frameId}:`])
    expect(guides.transferGuide(pageId, pageId, id, 60)).toBe(true)
    expect(graph.getNode(pageId)!.guides).toEqual([{ id, axis: 'x', position: 60 }])
    expect(store.undo.undoStack.at(-1)!.label).toBe('Move guide')
  })
})

describe('the document colour space', () => {
  const green = { r: 0, g: 1, b: 0, a: 1 }
  const withGreen = () => {
    const { store } = testStore()
    const node = store.graph.createNode('RECTANGLE', store.state.currentPageId, {
      fills: [{ type: 'SOLID', color: { ...green }, opacity: 1, visible: true }],
      strokes: [{ color: { ...green }, weight: 1, opacity: 1, visible: true, align: 'CENTER' }],
    })
    return { store, graph: store.graph, id: node.id }
  }

  it('assigning relabels and leaves every stored value as it is', () => {
    const { store, graph, id } = withGreen()
    store.setDocumentColorSpace('srgb')
    expect(graph.documentColorSpace).toBe('srgb')
    expect(graph.getNode(id)!.fills[0]!.color).toEqual(green)
    expect(store.undo.undoStack).toEqual([])
  })

  it('converting reaches the pages a lazily opened document builds only when asked', async () => {
    const { store } = testStore(undefined, {
      files: {
        prepareCodec: () => Promise.resolve(),
        dispose: () => {},
        // The later page's nodes exist only once it is built, and building it takes a turn.
        populatePages: async (graph, pageIds) => {
          await Promise.resolve()
          const later = graph.getNode(pageIds[1]!)!
          if (later.childIds.length > 0) return false
          graph.createNode('RECTANGLE', later.id, { fills: [{ type: 'SOLID', color: { ...green }, opacity: 1, visible: true }] })
          return true
        },
      },
    })
    store.graph.documentColorSpace = 'display-p3'
    const later = store.graph.addPage('Later')
    await store.setDocumentColorSpace('srgb', 'convert')
    const [built] = store.graph.getChildren(later.id)
    expect(built!.fills[0]!.color).not.toEqual(green)
    expect(store.graph.documentColorSpace).toBe('srgb')
  })

  it('converting clips a saturated P3 green into sRGB, and one undo restores it exactly', async () => {
    const { store, graph, id } = withGreen()
    const fillsBefore = structuredClone(graph.getNode(id)!.fills)
    await store.setDocumentColorSpace('srgb', 'convert')
    const converted = graph.getNode(id)!.fills[0]!.color
    expect(graph.documentColorSpace).toBe('srgb')
    expect(converted.g).toBeLessThanOrEqual(1)
    expect(converted.r + converted.b).toBeGreaterThan(0)
    expect(graph.getNode(id)!.strokes[0]!.color).toEqual(converted)
    expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Convert color space'])
    store.undo.undo()
    expect(graph.documentColorSpace).toBe('display-p3')
    expect(graph.getNode(id)!.fills).toEqual(fillsBefore)
  })
})
