import { describe, expect, it, vi } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import type { TextEditSession, TextEditState } from '../../model/editor/text-editing/text-edit-session'
import { hitTest, hitTestDeep } from '../../model/graph/tree/hit-test'
import { hoverAt, pointerDownTarget, type CanvasHitFns } from './pointer-targets'
import { useCanvasClicks } from './use-canvas-clicks'
import { useInlineRename } from './use-inline-rename'

/** A page with a frame at (100, 100) 200 × 200 holding a rectangle and a text; hit tests straight on the graph. */
function scene() {
  const { store } = testStore()
  const graph = store.graph
  const pageId = store.state.currentPageId
  const frame = graph.createNode('FRAME', pageId, { x: 100, y: 100, width: 200, height: 200 })
  const rect = graph.createNode('RECTANGLE', frame.id, { x: 10, y: 10, width: 50, height: 50 })
  const text = graph.createNode('TEXT', frame.id, { x: 10, y: 100, width: 80, height: 20, text: 'Hello' })
  const outside = graph.createNode('ELLIPSE', pageId, { x: 400, y: 100, width: 50, height: 50 })
  const hitFns: CanvasHitFns = {
    hitTestInScope: (x, y, deep) => (deep ? hitTestDeep : hitTest)(graph, x, y, store.state.enteredContainerId ?? pageId),
    isInsideContainerBounds: (x, y, id) => {
      const b = graph.getAbsoluteBounds(id)
      return x >= b.x && y >= b.y && x <= b.x + b.width && y <= b.y + b.height
    },
    hitTestSectionTitle: () => null,
    hitTestComponentLabel: () => null,
    hitTestFrameTitle: () => null,
  }
  return { store, graph, pageId, frame, rect, text, outside, hitFns }
}

describe('pointerDownTarget', () => {
  it('clears the selection on empty space inside the entered frame and stays in it', () => {
    const { store, frame, rect, hitFns } = scene()
    store.enterContainer(frame.id)
    store.setSelectedIds(new Set([rect.id]))
    expect(pointerDownTarget(250, 250, store, hitFns)).toBeNull()
    expect(store.state.selectedIds.size).toBe(0)
    expect(store.state.enteredContainerId).toBe(frame.id)
  })

  it('leaves the entered frame for a press outside it and answers what lies there', () => {
    const { store, frame, outside, hitFns } = scene()
    store.enterContainer(frame.id)
    expect(pointerDownTarget(420, 120, store, hitFns)?.id).toBe(outside.id)
    expect(store.state.enteredContainerId).toBeNull()
  })
})

describe('hoverAt', () => {
  it('gives the resize cursor over a handle of the selection and hovers no selected node', () => {
    const { store, frame, outside, hitFns } = scene()
    store.setSelectedIds(new Set([frame.id]))
    expect(hoverAt(300, 200, store, hitFns)).toMatch(/^url\(/)
    expect(store.state.hoveredNodeId).toBeNull()
    expect(hoverAt(420, 120, store, hitFns)).toBeNull()
    expect(store.state.hoveredNodeId).toBe(outside.id)
  })
})

function fakeEditor() {
  let state: TextEditState | null = null
  return {
    get isActive() {
      return state !== null
    },
    get state() {
      return state
    },
    setRenderer: () => {},
    start: (node) => void (state = { nodeId: node.id, text: node.text, paragraph: null }),
    stop: () => void (state = null),
    isFontLoaded: () => true,
    selectAll: vi.fn(),
    selectWordAt: vi.fn(),
    setCursorAt: vi.fn(),
  } satisfies TextEditSession
}

describe('canvas clicks', () => {
  function clicks(setup: ReturnType<typeof scene>, count = 1, selectedBefore = false) {
    const session = fakeEditor()
    setup.store.textEditing.setTextEditor(session)
    const drags: unknown[] = []
    const api = useCanvasClicks({
      editor: setup.store,
      getCoords: (event) => ({ cx: event.clientX, cy: event.clientY }),
      hitTestInScope: setup.hitFns.hitTestInScope,
      hitTestSectionTitle: () => null,
      hitTestComponentLabel: () => null,
      getClickCount: () => count,
      wasSelectedBeforeClickSequence: () => selectedBefore,
      onEditCanvasLabel: () => {},
      setDrag: (drag) => void drags.push(drag),
    })
    return { ...api, session, drags }
  }

  it('enters a selected frame on double-click and selects the child under the pointer', () => {
    const setup = scene()
    setup.store.setSelectedIds(new Set([setup.frame.id]))
    clicks(setup).onDblClick({ clientX: 120, clientY: 120 })
    expect(setup.store.state.enteredContainerId).toBe(setup.frame.id)
    expect([...setup.store.state.selectedIds]).toEqual([setup.rect.id])
  })

  it('selects a nested text on the first double-click and edits it, word selected, on the second', () => {
    const setup = scene()
    clicks(setup).onDblClick({ clientX: 120, clientY: 110 + 100 })
    expect([...setup.store.state.selectedIds]).toEqual([setup.text.id])
    expect(setup.store.state.editingTextId).toBeNull()
    const second = clicks(setup, 2, true)
    second.onDblClick({ clientX: 130, clientY: 210 })
    expect(setup.store.state.editingTextId).toBe(setup.text.id)
    expect(second.session.selectWordAt).toHaveBeenCalledWith(20, 10)
  })

  it.each([
    [1, 'setCursorAt'],
    [2, 'selectWordAt'],
    [3, 'selectAll'],
  ] as const)('with %s clicks inside the edited text calls %s', (count, method) => {
    const setup = scene()
    const api = clicks(setup, count)
    setup.store.textEditing.startTextEditing(setup.text.id)
    expect(api.handleTextEditClick(120, 210, false)).toBe(true)
    expect(api.session[method]).toHaveBeenCalled()
    expect(api.drags.length).toBe(count === 1 ? 1 : 0)
  })

  it('commits the edit and lets the press go on when clicking outside the text', () => {
    const setup = scene()
    const api = clicks(setup)
    setup.store.textEditing.startTextEditing(setup.text.id)
    expect(api.handleTextEditClick(420, 120, false)).toBe(false)
    expect(setup.store.state.editingTextId).toBeNull()
  })
})

describe('useInlineRename', () => {
  it.each([
    ['   ', 'Frame', null],
    ['  Hero  ', 'Hero', 'Rename layer'],
  ])('commits %j as the name %j', (typed, name, label) => {
    const { store, frame } = scene()
    store.graph.updateNode(frame.id, { name: 'Frame' })
    const rename = useInlineRename(store)
    rename.start('section-title', store.graph.getNode(frame.id)!)
    rename.update(typed)
    rename.commit()
    expect(store.graph.getNode(frame.id)!.name).toBe(name)
    expect(store.undo.undoLabel).toBe(label)
    expect(rename.edit.value).toBeNull()
  })
})
