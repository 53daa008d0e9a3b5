import { expect, it } from 'vitest'
import { SceneGraph } from '../graph/tree/scene-graph'
import { copyViewFields, createEditorState } from './editor-state'

it('a new state over a new graph opens on "Page 1" with an empty selection and both clocks at 0', () => {
  const graph = new SceneGraph()
  const state = createEditorState(graph)
  expect(graph.getNode(state.currentPageId)?.name).toBe('Page 1')
  expect(state).toMatchObject({
    zoom: 1,
    panX: 0,
    panY: 0,
    renderVersion: 0,
    sceneVersion: 0,
    activeTool: 'SELECT',
    documentName: 'Untitled',
    measurementMode: 'off',
    navigation: { phase: 'idle', generation: 0, lastInputAt: 0 },
    pageColor: { r: 0.96, g: 0.96, b: 0.96, a: 1 },
  })
  expect(state.selectedIds.size).toBe(0)
})

it('opens on the root when every page is internal-only', () => {
  const graph = new SceneGraph()
  for (const page of graph.getPages()) graph.updateNode(page.id, { internalOnly: true })
  expect(createEditorState(graph).currentPageId).toBe(graph.rootId)
})

it('a copy of the view fields shares nothing mutable and leaves the shared fields out', () => {
  const state = createEditorState(new SceneGraph())
  state.selectedIds = new Set(['b', 'a'])
  state.marquee = { x: 1, y: 2, width: 3, height: 4 }
  state.guides.hovered = { ownerId: 'p', guideId: 'g' }
  state.penState = { points: [{ x: 1, y: 1 }] }
  const copy = copyViewFields(state)
  expect([...copy.selectedIds]).toEqual(['b', 'a'])
  expect(copy).not.toHaveProperty('sceneVersion')
  expect(copy).not.toHaveProperty('activeTool')
  for (const key of ['selectedIds', 'marquee', 'guides', 'penState', 'pageColor', 'navigation'] as const) {
    expect(copy[key]).toEqual(state[key])
    expect(copy[key]).not.toBe(state[key])
  }
  expect((copy.penState?.points as unknown[])[0]).not.toBe((state.penState.points as unknown[])[0])
})
