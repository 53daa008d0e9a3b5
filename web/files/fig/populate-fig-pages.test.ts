import { expect, test } from 'vitest'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { buildGraphFromNodeChanges } from './import/build-graph'
import type { NodeChange } from './kiwi-records'
import { buildFigPagesInSlices, populateFigPages } from './populate-fig-pages'
import { guid, node } from './test-support'

const INSTANCES = 40

// A card component on a page of components, and a later page of instances of it.
function document(): NodeChange[] {
  const changes = [
    node(0, 'DOCUMENT', null, ''),
    node(1, 'CANVAS', 0, '!', { name: 'First' }),
    node(2, 'CANVAS', 0, '"', { name: 'Later' }),
    node(3, 'CANVAS', 0, '#', { name: 'Components' }),
    node(10, 'SYMBOL', 3, 'a', { name: 'Card' }),
    node(11, 'TEXT', 10, 'a', { name: 'Title', textData: { characters: 'Card' } }),
    node(12, 'RECTANGLE', 10, 'b', { name: 'Badge' }),
  ]
  for (let i = 0; i < INSTANCES; i++) changes.push(node(100 + i, 'INSTANCE', 2, `${i}`, { symbolData: { symbolID: guid(10) } }))
  return changes
}

const later = (graph: SceneGraph) => graph.getPages().find((page) => page.name === 'Later')!
const contents = (graph: SceneGraph) =>
  graph.getChildren(later(graph).id).map((instance) => graph.getChildren(instance.id).map((child) => `${child.type} ${child.name}`))

test('a page built in slices gives the page the same content as building it at once, a turn at a time', async () => {
  const atOnce = buildGraphFromNodeChanges(document(), [], [], { populate: 'first-page' })
  expect(populateFigPages(atOnce, [later(atOnce).id])).toBe(true)
  const sliced = buildGraphFromNodeChanges(document(), [], [], { populate: 'first-page' })
  expect(contents(sliced).flat()).toEqual([])
  let turns = 0
  const yieldToPage = async () => void turns++
  const first = buildFigPagesInSlices(sliced, [later(sliced).id], { sliceMs: 0, yieldToPage })
  const again = buildFigPagesInSlices(sliced, [later(sliced).id], { sliceMs: 0, yieldToPage })
  expect(await first).toBe(true)
  expect(await again).toBe(true)
  expect(turns).toBeGreaterThanOrEqual(INSTANCES)
  expect(contents(sliced)).toEqual(contents(atOnce))
  expect(contents(sliced)[0]).toEqual(['TEXT Title', 'RECTANGLE Badge'])
  expect(await buildFigPagesInSlices(sliced, [later(sliced).id])).toBe(false)
  expect(populateFigPages(sliced, [later(sliced).id])).toBe(false)
})

test('an edit between two slices is built around, not undone', async () => {
  const graph = buildGraphFromNodeChanges(document(), [], [], { populate: 'first-page' })
  let removed: SceneNode | undefined
  let renamed: SceneNode | undefined
  await buildFigPagesInSlices(graph, [later(graph).id], {
    sliceMs: 0,
    // Once the page holds its first two instances, while the rest are still to be built.
    yieldToPage: async () => {
      const built = graph.getChildren(later(graph).id)
      if (removed || built.length < 2) return
      ;[removed, renamed] = built
      graph.deleteNode(removed!.id)
      graph.updateNode(renamed!.id, { name: 'Renamed' })
    },
  })
  expect(graph.getNode(removed!.id)).toBeUndefined()
  expect(graph.getNode(renamed!.id)?.name).toBe('Renamed')
  expect(contents(graph)).toHaveLength(INSTANCES - 1)
  expect(contents(graph).every((children) => children.length === 2)).toBe(true)
})
