import { expect, it } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { decodeFigKiwi } from './decode-fig-kiwi'
import { encodeNodeChangesContainer } from './encode-node-changes'
import { buildGraphFromNodeChanges } from './import/build-graph'
import { sceneToNodeChanges } from './scene-to-node-changes'

const SHAPES = [
  { type: 'STAR', pointCount: 7, starInnerRadius: 0.5 },
  { type: 'POLYGON', pointCount: 6 },
  { type: 'ELLIPSE', arcData: { startingAngle: 0.5, endingAngle: 3, innerRadius: 0.25 } },
] as const

it('stars, polygons and ellipse arcs keep their shape fields through a written and read file', async () => {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  for (const { type, ...fields } of SHAPES) graph.createNode(type, page, { name: type, ...fields })
  const { nodeChanges, blobs } = sceneToNodeChanges(graph, null)
  const decoded = decodeFigKiwi(await encodeNodeChangesContainer(nodeChanges, blobs))
  expect(decoded.nodeChanges.find((change) => change.type === 'STAR')).toMatchObject({ count: 7, starInnerScale: 0.5 })
  const read = buildGraphFromNodeChanges(decoded.nodeChanges, decoded.blobs, [])
  const nodes = read.getChildren(read.getPages()[0]!.id)
  for (const { type, ...fields } of SHAPES) expect(nodes.find((node) => node.type === type)).toMatchObject(fields)
})
