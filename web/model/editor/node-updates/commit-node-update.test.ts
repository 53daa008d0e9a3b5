import { expect, it } from 'vitest'
import { columnWithText, headlessEditor } from '../test-support'

it('a scrub of opacity from 1 to 0.4 is one step: undo sets 1, redo 0.4', () => {
  const { core, graph, page } = headlessEditor()
  const node = graph.createNode('RECTANGLE', page.id, { opacity: 1 })
  core.updateNode(node.id, { opacity: 0.7 })
  core.updateNode(node.id, { opacity: 0.4 })
  core.commitNodeUpdate(node.id, { opacity: 1 }, 'Change opacity')
  expect(core.undo.undoStack.map((entry) => entry.label)).toEqual(['Change opacity'])
  expect(graph.getNode(node.id)?.opacity).toBe(0.4)
  core.undo.undo()
  expect(graph.getNode(node.id)?.opacity).toBe(1)
  core.undo.redo()
  expect(graph.getNode(node.id)?.opacity).toBe(0.4)
})

it('undo of a typed font size also gives a self-sizing text back its height', () => {
  const { core, graph, page } = headlessEditor()
  const { text } = columnWithText(graph, page.id)
  core.updateNode(text.id, { fontSize: 10 })
  const before = graph.getNode(text.id)!.height
  core.updateNode(text.id, { fontSize: 40 })
  expect(graph.getNode(text.id)!.height).toBeGreaterThan(before)
  core.commitNodeUpdate(text.id, { fontSize: 10 }, 'Change fontSize')
  core.undo.undo()
  expect(graph.getNode(text.id)).toMatchObject({ fontSize: 10, height: before })
})

it('a node that is gone, or nothing to record, records nothing', () => {
  const { core, page } = headlessEditor()
  core.commitNodeUpdate('0:missing', { opacity: 1 })
  core.commitNodeUpdate(page.id, { id: 'x' } as never)
  expect(core.undo.undoStack).toEqual([])
})

it('puts a read-only library node back to its starting values before refusing the step', () => {
  const { core, graph, page } = headlessEditor()
  const node = graph.createNode('RECTANGLE', page.id, { opacity: 1 })
  graph.updateNode(node.id, { opacity: 0.4, librarySource: { readOnly: true, sourceNodeId: null, identity: { libraryId: 'lib', assetKey: 'k', revisionId: 'r1' } } })
  expect(() => core.commitNodeUpdate(node.id, { opacity: 1 }, 'Change opacity')).toThrow(/library lib/)
  expect(graph.getNode(node.id)?.opacity).toBe(1)
  expect(core.undo.canUndo).toBe(false)
})
