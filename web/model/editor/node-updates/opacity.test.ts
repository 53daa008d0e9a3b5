import { expect, it, test } from 'vitest'
import { parseOpacityDigits } from './opacity'
import { headlessEditor } from '../test-support'

test.each([
  ['5', 0.5],
  ['05', 0.05],
  ['50', 0.5],
  ['100', 1],
  ['150', 1],
  ['00', 0],
  ['0', 1],
  ['', 1],
  ['4a', 1],
  ['-5', 1],
])('digits %j give %s', (digits, opacity) => {
  expect(parseOpacityDigits(digits)).toBe(opacity)
})

function twoSelected() {
  const setup = headlessEditor()
  const a = setup.graph.createNode('RECTANGLE', setup.page.id, { opacity: 1 })
  const b = setup.graph.createNode('RECTANGLE', setup.page.id, { opacity: 0.5 })
  setup.core.setSelectedIds(new Set([a.id, b.id]))
  return { ...setup, a, b }
}

it('typing 4 then 5 on one key sets 40 % and then 45 %, and one undo restores the opacities before the 4', () => {
  const { core, graph, a, b } = twoSelected()
  core.setOpacity(parseOpacityDigits('4'), 'digits-1')
  core.setOpacity(parseOpacityDigits('45'), 'digits-1')
  expect(graph.getNode(a.id)?.opacity).toBe(0.45)
  expect(graph.getNode(b.id)?.opacity).toBe(0.45)
  expect(core.undo.undoStack.map((entry) => entry.label)).toEqual(['Set opacity'])
  core.undo.undo()
  expect(graph.getNode(a.id)?.opacity).toBe(1)
  expect(graph.getNode(b.id)?.opacity).toBe(0.5)
})

test.each([
  ['a value that is not finite', NaN],
  ['a value every selected node already has', 0.5],
])('%s records nothing', (_name, value) => {
  const { core, graph, a } = twoSelected()
  graph.updateNode(a.id, { opacity: 0.5 })
  core.setOpacity(value)
  expect(core.undo.canUndo).toBe(false)
})

it('clamps to 0..1 and changes only the nodes that differ', () => {
  const { core, graph, a, b } = twoSelected()
  core.setOpacity(7)
  expect(graph.getNode(b.id)?.opacity).toBe(1)
  core.undo.undo()
  expect(graph.getNode(a.id)?.opacity).toBe(1)
  expect(graph.getNode(b.id)?.opacity).toBe(0.5)
})
