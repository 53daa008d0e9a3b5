import { describe, expect, it } from 'vitest'
import type { SceneNode } from '../../graph/nodes/node-types'
import { testStore } from '../store/store-test-support'
import type { TextEditSession, TextEditState } from './text-edit-session'

/** A text editor that types into the node the way the canvas one does, with a fixed-size paragraph. */
function fakeSession(width: number, height: number) {
  let state: TextEditState | null = null
  const session: TextEditSession & { type(text: string): void } = {
    get isActive() {
      return state !== null
    },
    get state() {
      return state
    },
    setRenderer: () => {},
    start: (node: SceneNode) => void (state = { nodeId: node.id, text: node.text, paragraph: { getLongestLine: () => width, getHeight: () => height } }),
    stop: () => void (state = null),
    isFontLoaded: () => true,
    selectAll: () => {},
    selectWordAt: () => {},
    setCursorAt: () => {},
    type(text: string) {
      if (state) state = { ...state, text }
    },
  }
  return session
}

function setup(parentType: 'CANVAS' | 'INSTANCE' = 'CANVAS') {
  const { store } = testStore()
  const graph = store.graph
  const parent = parentType === 'CANVAS' ? store.state.currentPageId : graph.createNode('INSTANCE', store.state.currentPageId, {}).id
  const text = graph.createNode('TEXT', parent, { text: 'Hello', width: 40, height: 20, textAutoResize: 'WIDTH_AND_HEIGHT' })
  const session = fakeSession(80.4, 20)
  store.textEditing.setTextEditor(session)
  return { store, graph, text, session, parent }
}

describe('commitTextEdit', () => {
  it('records one "Edit text" that grows a self-sizing text, and undo gives back the text and the width', () => {
    const { store, graph, text, session } = setup()
    store.textEditing.startTextEditing(text.id)
    expect(store.state.editingTextId).toBe(text.id)
    session.type('Hello world')
    store.textEditing.commitTextEdit()
    expect(graph.getNode(text.id)).toMatchObject({ text: 'Hello world', width: 81 })
    expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Edit text'])
    expect(store.state.editingTextId).toBeNull()
    store.undo.undo()
    expect(graph.getNode(text.id)).toMatchObject({ text: 'Hello', width: 40 })
    store.undo.redo()
    expect(graph.getNode(text.id)).toMatchObject({ text: 'Hello world', width: 81 })
  })

  it('records nothing when the text is unchanged', () => {
    const { store, text } = setup()
    store.textEditing.startTextEditing(text.id)
    store.textEditing.commitTextEdit()
    expect(store.undo.canUndo).toBe(false)
    expect(store.state.editingTextId).toBeNull()
  })

  it('records the new text as an override of the enclosing instance, which undo restores', () => {
    const { store, graph, text, session, parent } = setup('INSTANCE')
    store.textEditing.startTextEditing(text.id)
    session.type('Hi')
    store.textEditing.commitTextEdit()
    expect(graph.getNode(parent)!.instanceOverrides.descendants.get(text.id)?.get('text')).toBe('Hi')
    store.undo.undo()
    expect(graph.getNode(parent)!.instanceOverrides.descendants.has(text.id)).toBe(false)
  })

  it('refuses to start in a read-only library definition', () => {
    const { store, graph, text } = setup()
    graph.updateNode(text.id, { librarySource: { readOnly: true, sourceNodeId: null, identity: { libraryId: 'lib', assetKey: 'k', revisionId: 'r1' } } })
    expect(() => store.textEditing.startTextEditing(text.id)).toThrow(/library lib/)
    expect(store.state.editingTextId).toBeNull()
  })
})
