import { afterEach, expect, it, test, vi } from 'vitest'
import { createCollection, createVariable, removeVariable } from '../../graph/variables/variables'
import { headlessEditor } from '../test-support'

afterEach(() => void vi.restoreAllMocks())

function withVariables() {
  const setup = headlessEditor()
  const collection = createCollection(setup.graph, 'Tokens')
  const size = createVariable(setup.graph, 'size', 'FLOAT', collection.id, 8)
  const gap = createVariable(setup.graph, 'gap', 'FLOAT', collection.id, 4)
  const brand = createVariable(setup.graph, 'brand', 'COLOR', collection.id)
  const node = setup.graph.createNode('RECTANGLE', setup.page.id)
  return { ...setup, node, size, gap, brand }
}

it('binding replaces an earlier binding in one step; undo brings the earlier one back, redo the new one', () => {
  const { core, graph, node, size, gap } = withVariables()
  core.bindVariable(node.id, 'width', size.id)
  core.bindVariable(node.id, 'width', gap.id)
  expect(graph.getNode(node.id)?.boundVariables.width).toBe(gap.id)
  expect(core.undo.undoLabel).toBe('Bind variable')
  core.undo.undo()
  expect(graph.getNode(node.id)?.boundVariables.width).toBe(size.id)
  core.undo.undo()
  expect(graph.getNode(node.id)?.boundVariables.width).toBeUndefined()
  core.undo.redo()
  expect(graph.getNode(node.id)?.boundVariables.width).toBe(size.id)
})

it('binding gives the node a map of its own: nodes made the same way keep their empty one, through undo and redo', () => {
  const { core, graph, page, node, size } = withVariables()
  const sibling = graph.createNode('RECTANGLE', page.id)
  core.bindVariable(node.id, 'width', size.id)
  expect(graph.getNode(sibling.id)?.boundVariables).toEqual({})
  core.undo.undo()
  expect(graph.getNode(node.id)?.boundVariables).toEqual({})
  core.undo.redo()
  expect(graph.getNode(node.id)?.boundVariables).toEqual({ width: size.id })
  expect([sibling.id, page.id].map((id) => graph.getNode(id)?.boundVariables)).toEqual([{}, {}])
})

test.each([
  ['an unknown variable', 'width', 'missing'],
  ['a colour variable on a number field', 'width', 'brand'],
  ['a path that cannot be bound', 'name', 'size'],
])('%s throws and records nothing', (_name, path, variable) => {
  const { core, node, size, brand } = withVariables()
  const id = variable === 'size' ? size.id : variable === 'brand' ? brand.id : variable
  expect(() => core.bindVariable(node.id, path, id)).toThrow()
  expect(core.undo.canUndo).toBe(false)
})

it('unbinding records a step only for a bound path', () => {
  const { core, node, size } = withVariables()
  core.unbindVariable(node.id, 'width')
  core.unbindVariable('missing', 'width')
  expect(core.undo.canUndo).toBe(false)
  core.bindVariable(node.id, 'width', size.id)
  core.unbindVariable(node.id, 'width')
  expect(core.undo.undoLabel).toBe('Unbind variable')
})

it('undoing an unbind after the variable was deleted logs the failure and still moves the step to redo', () => {
  const { core, graph, node, size } = withVariables()
  const warn = vi.spyOn(console, 'warn').mockImplementation(() => {})
  core.bindVariable(node.id, 'width', size.id)
  core.unbindVariable(node.id, 'width')
  removeVariable(graph, size.id)
  expect(core.undo.undo()).toBe('Unbind variable')
  expect(warn).toHaveBeenCalledWith('Undo unbindVariable failed:', expect.stringContaining(size.id))
  expect(graph.getNode(node.id)?.boundVariables.width).toBeUndefined()
  expect(core.undo.redoLabel).toBe('Unbind variable')
})
