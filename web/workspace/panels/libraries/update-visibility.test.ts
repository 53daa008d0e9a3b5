import { expect, it } from 'vitest'
import { headlessEditor } from '../../../model/editor/test-support'
import type { UpdateGroup } from '../../../files/libraries/update-groups'
import { preferredPriority, visibleUpdateGroups } from './update-visibility'

it('shows only current-page instances unless all pages are asked for, and drops groups left empty', () => {
  const { graph, page } = headlessEditor()
  const other = graph.addPage('Other')
  const frame = graph.createNode('FRAME', page.id)
  const here = graph.createNode('INSTANCE', frame.id).id
  const there = graph.createNode('INSTANCE', other.id).id
  const group = (assetKey: string, instanceIds: string[]): UpdateGroup => ({ libraryId: 'ui', assetKey, name: assetKey, instanceIds, currentPageCount: 0, allPagesCount: instanceIds.length })
  const groups = [group('button', [here, there]), group('card', [there])]
  expect(visibleUpdateGroups(groups, graph, page.id, false)).toEqual([{ ...groups[0], instanceIds: [here], currentPageCount: 1 }])
  expect(visibleUpdateGroups(groups, graph, page.id, true)).toEqual(groups)
})

it.each([
  ['every priority at 0', ['a', 'b'], [], 1],
  ['one preferred before', ['a', 'b'], [['a', 1]], 2],
  ['a negative priority', ['a'], [['a', -4]], 1],
  ['a priority of a library no longer listed', ['a'], [['gone', 9]], 1],
] as const)('preferring with %s gives %i', (_name, listed, stored, expected) => {
  expect(preferredPriority(listed, new Map(stored.map(([id, value]) => [id, value])))).toBe(expected)
})
