import { expect, it } from 'vitest'
import { headlessEditor } from '../test-support'

const HUG = { primaryAxisSizing: 'HUG', counterAxisSizing: 'HUG' } as const

it('a text inside an auto-layout frame inside a plain frame inside an auto-layout frame lays out both auto-layout frames, inner first', () => {
  const { core, graph, page, layout } = headlessEditor()
  const outer = graph.createNode('FRAME', page.id, { layoutMode: 'VERTICAL', ...HUG })
  const plain = graph.createNode('FRAME', outer.id)
  const inner = graph.createNode('FRAME', plain.id, { layoutMode: 'HORIZONTAL', ...HUG })
  const text = graph.createNode('TEXT', inner.id, { text: 'Hi' })
  layout.calls.length = 0
  core.runLayoutForNode(text.id)
  expect(layout.calls).toEqual([
    ['computeAllLayouts', text.id],
    ['computeNodeLayout', inner.id],
    ['computeNodeLayout', outer.id],
  ])
})

it('a mutation that creates a frame with children lays out the frame once, within its auto-layout parent', async () => {
  const { core, graph, page, layout } = headlessEditor()
  const column = graph.createNode('FRAME', page.id, { layoutMode: 'VERTICAL', ...HUG })
  layout.calls.length = 0
  const created = await core.runMutationWithLayout(async () => {
    await Promise.resolve()
    const frame = graph.createNode('FRAME', column.id, { layoutMode: 'HORIZONTAL', ...HUG })
    graph.createNode('RECTANGLE', frame.id, { width: 10, height: 10 })
    graph.createNode('RECTANGLE', frame.id, { width: 10, height: 10 })
    return frame.id
  })
  // The frame's new parent is touched too, so layout starts there and covers the frame once.
  expect(layout.calls.filter((call) => call[0] === 'computeAllLayouts')).toEqual([['computeAllLayouts', column.id]])
  expect(layout.calls.filter((call) => call[1] === created)).toHaveLength(1)
  expect(graph.getNode(column.id)).toMatchObject({ width: 20, height: 10 })
})

it('a mutation that changes nothing lays out the fallback root, or nothing without one', async () => {
  const { core, page, layout } = headlessEditor()
  await core.runMutationWithLayout(async () => 1, page.id)
  expect(layout.calls).toEqual([['computeAllLayouts', page.id]])
  layout.calls.length = 0
  await core.runMutationWithLayout(async () => 1)
  expect(layout.calls).toEqual([])
})

it('a failing mutation reaches the caller and lays out nothing', async () => {
  const { core, graph, page, layout } = headlessEditor()
  await expect(
    core.runMutationWithLayout(async () => {
      graph.createNode('FRAME', page.id)
      throw new Error('tool failed')
    }, page.id),
  ).rejects.toThrow('tool failed')
  expect(layout.calls).toEqual([])
})

it('the after-action sees the result before layout, and deleted nodes are not laid out', async () => {
  const { core, graph, page, layout } = headlessEditor()
  const doomed = graph.createNode('FRAME', page.id)
  const seen: string[] = []
  await core.runMutationWithLayout(
    () => {
      graph.deleteNode(doomed.id)
      return 'done'
    },
    undefined,
    (result) => void seen.push(`${result} with ${layout.calls.length} layouts`),
  )
  expect(seen).toEqual(['done with 0 layouts'])
  expect(layout.calls).toEqual([['computeAllLayouts', page.id]])
})
