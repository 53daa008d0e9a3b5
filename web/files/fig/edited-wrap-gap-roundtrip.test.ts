import { expect, it } from 'vitest'
import { headlessEditor } from '../../model/editor/test-support'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { computeAllLayouts } from '../../render/layout/compute-layout'
import { buildFigFile } from './build-fig-file'
import { openFigArchive } from './open-fig-archive'
import { fixture, hasFixtures, plainDecodeFig } from './test-support'

// The file leaves this frame's counter spacing unset: its wrapped rows are spaced by the gap.
const FRAME = 'Horizontal wrap top left'

function laidOut(graph: SceneGraph) {
  computeAllLayouts(graph)
  const frame = [...graph.getAllNodes()].find((node) => node.name === FRAME)!
  return { frame, rows: [...new Set(frame.childIds.map((id) => graph.getNode(id)!.y))] }
}

it.skipIf(!hasFixtures)('a wrap frame whose gap was edited lays its rows out the same once saved and reopened', async () => {
  const { core, graph } = headlessEditor({ graph: await openFigArchive(fixture('fig/stacks_wrap.fig')) })
  core.updateNodeWithUndo(laidOut(graph).frame.id, { itemSpacing: 10 }, 'Change itemSpacing')
  const { rows } = laidOut(graph)
  expect(rows).toEqual([20, 70])

  const bytes = await buildFigFile(graph)
  const record = plainDecodeFig(bytes).find((change) => change.name === FRAME)!
  expect(record.stackSpacing).toBe(10)
  expect(Number.isFinite(record.stackCounterSpacing)).toBe(false)

  const reopened = laidOut(await openFigArchive(bytes))
  expect(reopened.frame.itemSpacing).toBe(10)
  expect(reopened.rows).toEqual(rows)
})
