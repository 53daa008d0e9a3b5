import { expect, test } from 'vitest'
import { decodeFigDocument } from './decode-fig-document'
import { encodeNodeChangesContainer } from './encode-node-changes'
import { filledLayerCount } from './filled-layer-count'
import { parseFigArchive } from './parse-fig-archive'
import { populateAllFigPages } from './populate-fig-pages'
import { guid, nestedComponentRecords, node } from './test-support'

const instanceOf = (id: number, parent: number, position: string, component: number) =>
  node(id, 'INSTANCE', parent, position, { symbolData: { symbolID: guid(component) } })

test('counts the layers the import builds once every page is filled', async () => {
  const file = await encodeNodeChangesContainer([
    node(0, 'DOCUMENT', null, ''),
    node(1, 'CANVAS', 0, '!'),
    node(2, 'CANVAS', 0, '"'),
    node(10, 'SYMBOL', 1, 'a'),
    node(11, 'RECTANGLE', 10, 'a'),
    node(12, 'TEXT', 10, 'b'),
    node(20, 'SYMBOL', 1, 'b'),
    instanceOf(21, 20, 'a', 10),
    node(22, 'ELLIPSE', 20, 'b'),
    // A component holding an instance of itself: that instance stays empty.
    node(30, 'SYMBOL', 1, 'c'),
    instanceOf(31, 30, 'a', 30),
    instanceOf(40, 2, 'a', 20),
    instanceOf(41, 2, 'b', 20),
    // An instance with stored children keeps them instead of copies.
    instanceOf(42, 2, 'c', 10),
    node(43, 'RECTANGLE', 42, 'a'),
    instanceOf(44, 2, 'd', 99),
  ])
  const graph = decodeFigDocument(file, { populate: 'first-page' })
  populateAllFigPages(graph)
  // 16 records; filling adds two layers to the instance of the first component and four to each of the second.
  expect(graph.nodes.size).toBe(26)
  expect(filledLayerCount(parseFigArchive(file).nodeChanges, 1000)).toBe(graph.nodes.size)
})

test('stops a little past the limit', () => {
  expect(filledLayerCount(nestedComponentRecords(40, 2), 1_000_000)).toBe(1_000_001)
})
