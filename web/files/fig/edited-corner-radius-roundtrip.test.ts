import { expect, it } from 'vitest'
import { headlessEditor } from '../../model/editor/test-support'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { buildFigFile } from './build-fig-file'
import { openFigArchive } from './open-fig-archive'
import { fixture, hasFixtures, plainDecodeFig } from './test-support'

const NAME = 'rect radius=12, smoothing=none'
const named = (graph: SceneGraph) => [...graph.getAllNodes()].find((node) => node.name === NAME)!
const corners = (node: Record<string, unknown>, keys: string[]) => keys.map((key) => node[key])

it.skipIf(!hasFixtures)('a uniform radius set on an opened rectangle is every corner\'s once saved and reopened', async () => {
  const { core, graph } = headlessEditor({ graph: await openFigArchive(fixture('fig/corners.fig')) })
  const { id } = named(graph)
  // As the panel's radius field does: a live change, then the step from the value before it.
  core.updateNode(id, { cornerRadius: 16 })
  core.updateNode(id, { cornerRadius: 20 })
  core.commitNodeUpdate(id, { cornerRadius: 12 }, 'Change cornerRadius')

  const bytes = await buildFigFile(graph)
  const record = plainDecodeFig(bytes).find((change) => change.name === NAME)! as Record<string, unknown>
  expect(record.cornerRadius).toBe(20)
  expect(record.rectangleCornerRadiiIndependent ?? false).toBe(false)
  const fileCorners = ['rectangleTopLeftCornerRadius', 'rectangleTopRightCornerRadius', 'rectangleBottomRightCornerRadius', 'rectangleBottomLeftCornerRadius']
  expect(corners(record, fileCorners)).toEqual([20, 20, 20, 20])

  const reopened = named(await openFigArchive(bytes)) as unknown as Record<string, unknown>
  const sceneCorners = ['cornerRadius', 'topLeftRadius', 'topRightRadius', 'bottomRightRadius', 'bottomLeftRadius']
  expect(corners(reopened, sceneCorners)).toEqual([20, 20, 20, 20, 20])
})
