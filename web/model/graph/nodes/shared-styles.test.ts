import { expect, it } from 'vitest'
import type { SharedStyleType } from './node-types'
import { SceneGraph } from '../tree/scene-graph'
import { listSharedStyles } from './shared-styles'

it('lists the definitions of a kind by name, leaving out those without a style id', () => {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const define = (name: string, type: SharedStyleType, styleId: string | null) => {
    const node = graph.createNode('RECTANGLE', page, { name, sharedStyleType: type })
    node.source.id = styleId
    return node
  }
  const zebra = define('Zebra', 'FILL', 'S:1')
  const apple = define('apple', 'FILL', 'S:2')
  define('Unlinked', 'FILL', null)
  define('Heading', 'TEXT', 'S:3')
  expect(listSharedStyles(graph, 'stroke')).toEqual([
    { id: 'S:2', nodeId: apple.id, name: 'apple', type: 'FILL' },
    { id: 'S:1', nodeId: zebra.id, name: 'Zebra', type: 'FILL' },
  ])
  expect(listSharedStyles(graph, 'text').map((entry) => entry.name)).toEqual(['Heading'])
})
