import { expect, test } from 'vitest'
import { SceneGraph } from './scene-graph'
import { findCoverPage } from './cover-page'

test.each([
  [['Home', 'Discover', ' COVER '], ' COVER '],
  [['Home', 'Cover art', 'cover'], 'cover'],
  [['Home', 'Old cover'], 'Old cover'],
  [['Home', 'Screens'], undefined],
])('%o → %s', (names, cover) => {
  const graph = new SceneGraph()
  graph.updateNode(graph.getPages()[0]!.id, { name: names[0] })
  for (const name of names.slice(1)) graph.addPage(name)
  expect(findCoverPage(graph)?.name).toBe(cover)
})
