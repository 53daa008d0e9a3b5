import { describe, expect, it } from 'vitest'
import { headlessEditor } from '../../model/editor/test-support'
import { createCollection } from '../../model/graph/variables/variables'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { buildFigFile } from './build-fig-file'
import { openFigArchive } from './open-fig-archive'

/** The first page's tree by names, with boxes, and the collections' modes. */
function outline(graph: SceneGraph) {
  const page = graph.getPages()[0]!
  const tree = graph.flattenTree(page.id).map(({ node, depth }) => [depth, node.type, node.name, node.x, node.y, node.width, node.height])
  const collections = [...graph.variableCollections.values()].map((c) => [c.name, c.modes.map((mode) => mode.name)])
  return { tree, collections }
}

describe('a document edited by the structure and variable operations', () => {
  it('reads back the same after saving', async () => {
    const { core, graph, page } = headlessEditor()
    const a = graph.createNode('RECTANGLE', page.id, { name: 'A', x: 10, y: 10, width: 50, height: 50 })
    const b = graph.createNode('RECTANGLE', page.id, { name: 'B', x: 100, y: 40, width: 20, height: 20 })
    const c = graph.createNode('ELLIPSE', page.id, { name: 'C', x: 0, y: 0, width: 30, height: 30 })
    core.structure.groupSelected([a, b])
    core.setSelectedIds(new Set([a.id, b.id]))
    core.structure.renameSelected({ match: '', replacement: 'Item $nn' })
    core.setSelectedIds(new Set([c.id]))
    core.structure.sendToBack()
    const collection = createCollection(graph, 'Theme')
    core.variables.addMode(collection.id)

    const saved = outline(graph)
    expect(saved.tree.map((entry) => entry[2])).toEqual(['C', 'Group', 'Item 01', 'Item 02'])
    const reopened = await openFigArchive(await buildFigFile(graph))
    expect(outline(reopened)).toEqual(saved)
  })
})
