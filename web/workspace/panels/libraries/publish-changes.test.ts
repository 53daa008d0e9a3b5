import { expect, it } from 'vitest'
import { headlessEditor } from '../../../model/editor/test-support'
import { firstPublishChanges, headerState, shownChanges, toggleShown, type PublishChange } from './publish-changes'

const change = (name: string): PublishChange => ({ kind: 'modified', asset: { key: name.toLowerCase(), name, type: 'COMPONENT', description: '', sourceNodeId: '', contentHash: '' } })
const changes = ['Button', 'Badge', 'Card'].map(change)

it('offers every publishable definition of a new library as added, each with its key', () => {
  const { graph, page } = headlessEditor()
  const set = graph.createNode('COMPONENT_SET', page.id, { name: 'Primary Button' })
  graph.createNode('COMPONENT', set.id, { name: 'State=Default' })
  graph.createNode('COMPONENT', page.id, { name: 'Icon', componentKey: 'icon-24' })
  expect(firstPublishChanges(graph).map((entry) => [entry.kind, entry.asset.key, entry.asset.type])).toEqual([
    ['added', 'primary-button', 'COMPONENT_SET'],
    ['added', 'icon-24', 'COMPONENT'],
  ])
  expect(graph.getNode(set.id)?.componentKey).toBe('primary-button')
})

it('toggles only the changes the search shows and reports the header as some, all or none of them', () => {
  const shown = shownChanges(changes, ' b')
  expect(shown.map((entry) => entry.asset.name)).toEqual(['Button', 'Badge'])
  const all = new Set(['button', 'badge', 'card'])
  expect(headerState(shown, all)).toBe(true)
  const cleared = toggleShown(shown, all, false)
  expect([...cleared]).toEqual(['card'])
  expect(headerState(shown, cleared)).toBe(false)
  expect(headerState(shown, new Set(['badge']))).toBe('indeterminate')
  expect([...toggleShown(shown, cleared, true)].sort()).toEqual(['badge', 'button', 'card'])
})
