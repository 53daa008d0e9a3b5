import { expect, it, test } from 'vitest'
import { headlessEditor } from '../test-support'

function frameWith(children: number, sizing: 'HUG' | 'FIXED') {
  const setup = headlessEditor()
  const frame = setup.graph.createNode('FRAME', setup.page.id, { width: 640, height: 480, primaryAxisSizing: sizing, counterAxisSizing: sizing, paddingTop: 12 })
  for (let k = 0; k < children; k++) setup.graph.createNode('RECTANGLE', frame.id, { width: 50, height: 30 })
  return { ...setup, frame }
}

test.each([
  ['five children of a hugging frame', 5, 'HUG', 3, 2, 300, 200],
  ['no children', 0, 'HUG', 2, 1, 200, 100],
  ['ten children of a fixed frame', 10, 'FIXED', 4, 3, 640, 480],
] as const)('grid for %s: %i columns, %i rows, %i × %i', (_name, children, sizing, columns, rows, width, height) => {
  const { core, graph, frame } = frameWith(children, sizing)
  core.setLayoutMode(frame.id, 'GRID')
  expect(graph.getNode(frame.id)).toMatchObject({
    layoutMode: 'GRID',
    width,
    height,
    gridColumnGap: 0,
    gridRowGap: 0,
    paddingTop: 0,
    primaryAxisSizing: 'FIXED',
    counterAxisSizing: 'FIXED',
  })
  expect(graph.getNode(frame.id)?.gridTemplateColumns).toEqual(Array.from({ length: columns }, () => ({ sizing: 'FR', value: 1 })))
  expect(graph.getNode(frame.id)?.gridTemplateRows).toHaveLength(rows)
  expect(core.undo.undoLabel).toBe('Add auto layout')
})

it('adding auto layout to a plain frame hugs its content, and undo restores the saved size', () => {
  const { core, graph, frame } = frameWith(2, 'FIXED')
  core.setLayoutMode(frame.id, 'HORIZONTAL')
  expect(graph.getNode(frame.id)).toMatchObject({ layoutMode: 'HORIZONTAL', itemSpacing: 0, paddingTop: 0, width: 100, height: 30 })
  core.undo.undo()
  expect(graph.getNode(frame.id)).toMatchObject({ layoutMode: 'NONE', paddingTop: 12, width: 640, height: 480 })
})

it('switching from horizontal to vertical changes only the mode; undo restores the horizontal layout', () => {
  const { core, graph, frame } = frameWith(2, 'FIXED')
  core.setLayoutMode(frame.id, 'HORIZONTAL')
  core.updateNodeWithUndo(frame.id, { itemSpacing: 6 })
  core.setLayoutMode(frame.id, 'VERTICAL')
  expect(graph.getNode(frame.id)).toMatchObject({ layoutMode: 'VERTICAL', itemSpacing: 6, width: 50, height: 66 })
  core.undo.undo()
  expect(graph.getNode(frame.id)).toMatchObject({ layoutMode: 'HORIZONTAL', width: 106, height: 30 })
  const second = graph.getChildren(frame.id)[1]
  expect(second).toMatchObject({ x: 56, y: 0 })
})

it('removing auto layout keeps the children where the last layout put them', () => {
  const { core, graph, frame } = frameWith(2, 'FIXED')
  core.setLayoutMode(frame.id, 'HORIZONTAL')
  core.setLayoutMode(frame.id, 'NONE')
  expect(core.undo.undoLabel).toBe('Remove auto layout')
  expect(graph.getChildren(frame.id).map((child) => child.x)).toEqual([0, 50])
})

test.each([
  ['an unknown node', 'missing', 'GRID'],
  ['the mode the frame has', null, 'NONE'],
  ['a mode that does not exist', null, 'DIAGONAL'],
])('%s records nothing', (_name, id, mode) => {
  const { core, frame } = frameWith(1, 'FIXED')
  core.setLayoutMode(id ?? frame.id, mode as 'GRID')
  expect(core.undo.canUndo).toBe(false)
})
