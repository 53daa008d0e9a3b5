import { expect, it } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { openFigArchive } from '../fig/open-fig-archive'
import { encodeFigDocument } from './encode-document'

it('encodes a document without a canvas into a .fig file that reads back', async () => {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!
  graph.updateNode(page.id, { name: 'Cover' })
  graph.createNode('RECTANGLE', page.id, { name: 'Logo', width: 40, height: 20 })
  const back = await openFigArchive(await encodeFigDocument(graph, page.id), { populate: 'first-page' })
  const shown = back.getPages()[0]!
  expect(shown.name).toBe('Cover')
  expect(back.getChildren(shown.id).map((node) => [node.name, node.width, node.height])).toEqual([['Logo', 40, 20]])
})
