import { expect, it } from 'vitest'
import { testStore } from '../store/store-test-support'

it('restores the page the snapshot was taken on, whichever page is shown, under the old ids and order', async () => {
  const { store } = testStore()
  const graph = store.graph
  const first = store.state.currentPageId
  const second = store.addPage('Page 2')
  await store.switchPage(first)
  const a = graph.createNode('FRAME', first, { name: 'A' })
  const b = graph.createNode('RECTANGLE', a.id, { name: 'B' })
  const c = graph.createNode('ELLIPSE', first, { name: 'C' })
  const before = store.pageSnapshots.snapshotPage()
  graph.deleteNode(a.id)
  graph.createNode('TEXT', first, {})
  const after = store.pageSnapshots.snapshotPage()
  store.undo.push({ label: 'AI: tool', forward: () => store.pageSnapshots.restorePageFromSnapshot(after), inverse: () => store.pageSnapshots.restorePageFromSnapshot(before) })

  await store.switchPage(second)
  const elsewhere = graph.createNode('RECTANGLE', second, {})
  store.setSelectedIds(new Set([elsewhere.id]))
  store.undo.undo()

  expect(graph.getNode(first)!.childIds).toEqual([a.id, c.id])
  expect(graph.getNode(a.id)).toMatchObject({ name: 'A', childIds: [b.id] })
  expect(graph.getNode(second)!.childIds).toEqual([elsewhere.id])
  expect(store.state.selectedIds.size).toBe(0)
  store.undo.redo()
  expect(graph.getNode(first)!.childIds.length).toBe(2)
  expect(graph.getNode(a.id)).toBeUndefined()
})
