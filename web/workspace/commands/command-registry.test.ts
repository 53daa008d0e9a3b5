// @vitest-environment happy-dom
import { expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { commandsFor } from './command-registry'

function withRectangles(count: number) {
  const { store } = testStore()
  const page = store.state.currentPageId
  const frame = store.graph.createNode('FRAME', page, { width: 200, height: 200 }).id
  const ids = Array.from({ length: count }, (_, k) => store.graph.createNode('RECTANGLE', frame, { x: k * 20, width: 10, height: 10 }).id)
  return { store, ids, registry: commandsFor(store) }
}

it('a disabled command does nothing: grouping one node adds no undo entry', () => {
  const { store, ids, registry } = withRectangles(1)
  store.setSelectedIds(new Set(ids))
  registry.runCommand('selection.group')
  expect(registry.getCommand('selection.group')?.enabled).toBe(false)
  expect(store.undo.undoStack).toEqual([])
})

it('Use as mask applies to the lower of two selected siblings and then reads Remove mask', () => {
  const { store, ids, registry } = withRectangles(2)
  store.setSelectedIds(new Set([ids[1]!, ids[0]!]))
  expect(registry.getCommand('selection.toggleMask')?.label).toBe('Use as mask')
  registry.runCommand('selection.toggleMask')
  expect(ids.map((id) => store.graph.getNode(id)?.isMask)).toEqual([true, false])
  expect(registry.getCommand('selection.toggleMask')?.label).toBe('Remove mask')
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Use as mask'])
})

it('Move to page moves the selection to the first other page in page order', () => {
  const { store, ids, registry } = withRectangles(1)
  const second = store.addPage('Second')
  store.addPage('Third')
  store.setSelectedIds(new Set(ids))
  registry.runCommand('selection.moveToPage')
  expect(store.graph.getNode(ids[0]!)?.parentId).toBe(second)
})

it('the opacity target is what Set opacity applies', () => {
  const { store, ids, registry } = withRectangles(1)
  store.setSelectedIds(new Set(ids))
  registry.setOpacityTarget(0.25)
  registry.runCommand('selection.setOpacity')
  expect(store.graph.getNode(ids[0]!)?.opacity).toBe(0.25)
})
