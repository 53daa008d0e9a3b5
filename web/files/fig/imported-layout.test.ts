import { expect, test } from 'vitest'
import { openFigArchive } from './open-fig-archive'
import { fixture, fixtureNames, hasFixtures } from './test-support'
import { computeAllLayouts } from '../../render/layout/compute-layout'

// Auto layout of a file just opened must reproduce what the file's authoring tool laid out: wrapped lines aligned
// as a block, unset counter spacing, derived sizes.
// Without the fixtures folder one skipped entry stands in, so the file still reports a test.
const names = hasFixtures ? fixtureNames('fig', '.fig') : ['(fixtures absent)']

test.skipIf(!hasFixtures).each(names)('laying out %s moves no node', async (name) => {
  const graph = await openFigArchive(fixture(`fig/${name}`))
  const boxes = new Map([...graph.getAllNodes()].map((node) => [node.id, [node.x, node.y, node.width, node.height]]))
  computeAllLayouts(graph)
  const moved = [...graph.getAllNodes()]
    .filter((node) => boxes.get(node.id)!.some((value, i) => Math.abs(value - [node.x, node.y, node.width, node.height][i]!) > 0.5))
    .map((node) => `${node.name}: ${boxes.get(node.id)} → ${[node.x, node.y, node.width, node.height]}`)
  expect(moved).toEqual([])
})
