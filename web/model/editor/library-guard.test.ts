import { afterEach, beforeEach, expect, test, vi } from 'vitest'
import { ReadOnlyLibraryDefinitionError } from '../graph/components/library-guard'
import { createCollection, createVariable } from '../graph/variables/variables'
import type { EditorCore } from './editor-core'
import { headlessEditor } from './test-support'

beforeEach(() => void vi.useFakeTimers())
afterEach(() => void vi.useRealTimers())

/** A rectangle inside a component that a read-only library defines, selected. */
function libraryChild() {
  const setup = headlessEditor()
  const component = setup.graph.createNode('COMPONENT', setup.page.id, {
    librarySource: { identity: { libraryId: 'lib-1', assetKey: 'button', revisionId: 'r1' }, sourceNodeId: null, readOnly: true },
  })
  const child = setup.graph.createNode('RECTANGLE', component.id, { x: 5, opacity: 1 })
  const collection = createCollection(setup.graph, 'Tokens')
  const size = createVariable(setup.graph, 'size', 'FLOAT', collection.id, 8)
  setup.core.setSelectedIds(new Set([child.id]))
  return { ...setup, child, size }
}

test.each<[string, (core: EditorCore, id: string, variableId: string) => void]>([
  ['updateNode', (core, id) => core.updateNode(id, { x: 9 })],
  ['updateNodeWithUndo', (core, id) => core.updateNodeWithUndo(id, { x: 9 })],
  ['setOpacity', (core) => core.setOpacity(0.3)],
  ['nudgeSelected', (core) => core.nudgeSelected(4, 0)],
  ['setLayoutMode', (core, id) => core.setLayoutMode(id, 'GRID')],
  ['bindVariable', (core, id, variableId) => core.bindVariable(id, 'width', variableId)],
])('%s inside a read-only library component throws before changing anything', (_name, edit) => {
  const { core, graph, child, size } = libraryChild()
  const before = { ...graph.getNode(child.id) }
  const { sceneVersion } = core.state
  expect(() => edit(core, child.id, size.id)).toThrow(ReadOnlyLibraryDefinitionError)
  expect(() => edit(core, child.id, size.id)).toThrow('This component belongs to library lib-1. Edit the source library to change it.')
  vi.advanceTimersByTime(1000)
  expect(graph.getNode(child.id)).toEqual(before)
  expect(core.state.sceneVersion).toBe(sceneVersion)
  expect(core.undo.canUndo).toBe(false)
})
