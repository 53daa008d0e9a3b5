import { expect, it } from 'vitest'
import { ReadOnlyLibraryDefinitionError } from '../../graph/components/library-guard'
import { testStore } from '../store/store-test-support'

function storeWithPage() {
  const { store } = testStore()
  const page = store.state.currentPageId
  return { store, page, names: () => store.graph.getChildren(page).map((node) => node.name) }
}

it('duplicating "Card" gives "Card copy" 20 px right and down, with its child, as one undo step', () => {
  const { store, page } = storeWithPage()
  const card = store.graph.createNode('FRAME', page, { name: 'Card', x: 10, y: 30, width: 100, height: 50 })
  const child = store.graph.createNode('RECTANGLE', card.id, { name: 'dot', x: 5, y: 5 })
  store.setSelectedIds(new Set([card.id, child.id]))
  store.clipboard.duplicateSelected()
  const [copyId] = store.state.selectedIds
  const copy = store.graph.getNode(copyId!)!
  expect(copy).toMatchObject({ name: 'Card copy', x: 30, y: 50 })
  expect(store.graph.getChildren(copy.id).map((node) => [node.name, node.x, node.y])).toEqual([['dot', 5, 5]])
  store.clipboard.duplicateSelected()
  expect(store.graph.getNode([...store.state.selectedIds][0]!)).toMatchObject({ name: 'Card copy copy', x: 50, y: 70 })
  store.undo.undo()
  store.undo.undo()
  expect(store.graph.getChildren(page).map((node) => node.name)).toEqual(['Card'])
  expect([...store.state.selectedIds].sort()).toEqual([card.id, child.id].sort())
  store.undo.redo()
  expect(store.graph.getNode(copy.id)).toMatchObject({ name: 'Card copy', x: 30, y: 50 })
})

it('deleting the first and second of three, selected in any order, and undoing restores the order', () => {
  const { store, page, names } = storeWithPage()
  const [first, second] = ['first', 'second', 'third'].map((name) => store.graph.createNode('RECTANGLE', page, { name }))
  store.setSelectedIds(new Set([second!.id, first!.id]))
  store.clipboard.deleteSelected()
  expect(names()).toEqual(['third'])
  expect(store.state.selectedIds.size).toBe(0)
  store.undo.undo()
  expect(names()).toEqual(['first', 'second', 'third'])
  store.undo.redo()
  expect(names()).toEqual(['third'])
})

it('deleting only locked nodes does nothing and records nothing', () => {
  const { store, page, names } = storeWithPage()
  const locked = store.graph.createNode('RECTANGLE', page, { name: 'locked', locked: true })
  store.setSelectedIds(new Set([locked.id]))
  store.clipboard.deleteSelected()
  expect(names()).toEqual(['locked'])
  expect(store.undo.undo()).toBeNull()
})

it('nothing is deleted from or duplicated into a read-only library definition', () => {
  const { store, page } = storeWithPage()
  const component = store.graph.createNode('COMPONENT', page, {
    librarySource: { identity: { libraryId: 'lib-1', assetKey: 'button', revisionId: 'r1' }, sourceNodeId: null, readOnly: true },
  })
  const child = store.graph.createNode('RECTANGLE', component.id)
  store.setSelectedIds(new Set([child.id]))
  expect(() => store.clipboard.deleteSelected()).toThrow(ReadOnlyLibraryDefinitionError)
  expect(() => store.clipboard.duplicateSelected()).toThrow(ReadOnlyLibraryDefinitionError)
  expect(store.graph.getChildren(component.id).map((node) => node.id)).toEqual([child.id])
  expect(store.undo.undo()).toBeNull()
})
