import { expect, it } from 'vitest'
import { headlessEditor } from '../../model/editor/test-support'
import { commandsBlobToPathText } from '../../model/graph/geometry/commands-blob'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { buildFigFile } from './build-fig-file'
import { openFigArchive } from './open-fig-archive'
import { fixture, hasFixtures } from './test-support'

const named = (graph: SceneGraph) => [...graph.getAllNodes()].find((node) => node.name === 'Complex' && node.type === 'VECTOR')!
const outlines = (graph: SceneGraph) => named(graph).fillGeometry.map((path) => commandsBlobToPathText(path.commandsBlob))

it.skipIf(!hasFixtures)('a height typed for an opened vector squashes its outlines, and the saved file has them', async () => {
  const { core, graph } = headlessEditor({ graph: await openFigArchive(fixture('fig/vector.fig')) })
  const before = outlines(graph)
  const height = named(graph).height
  core.updateNodeWithUndo(named(graph).id, { height: height / 2 })
  const after = outlines(graph)
  expect(after).not.toEqual(before)
  const reopened = await openFigArchive(await buildFigFile(graph))
  expect(named(reopened).height).toBeCloseTo(height / 2)
  expect(outlines(reopened)).toEqual(after)
})
