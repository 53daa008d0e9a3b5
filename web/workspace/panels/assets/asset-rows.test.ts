import { describe, expect, it } from 'vitest'
import { headlessEditor } from '../../../model/editor/test-support'
import type { CatalogComponent } from '../../../files/libraries/library-catalog'
import { filterAssetRows, groupAssetRows, libraryAssetRows, localAssetRows } from './asset-rows'

function document() {
  const { graph, page } = headlessEditor()
  graph.updateNode(page.id, { name: 'Screens' })
  const archive = graph.addPage('Archive')
  const set = graph.createNode('COMPONENT_SET', page.id, { name: 'Button' })
  const values = [{ State: 'Hover', Size: 'L' }, { State: 'Default', Size: 'S' }, { State: 'Default', Size: 'S' }]
  const variants = values.map((entry, k) => graph.createNode('COMPONENT', set.id, { name: `v${k}`, y: [40, 0, 80][k], componentPropertyValues: entry }))
  const badge = graph.createNode('COMPONENT', archive.id, { name: 'badge', symbolDescription: 'Small', symbolLinks: [{ uri: 'https://docs.example/badge', displayName: '', displayText: '' }] })
  graph.createNode('COMPONENT', page.id, {
    name: 'Copied from a library',
    librarySource: { identity: { libraryId: 'ui', assetKey: 'card', revisionId: 'r1' }, sourceNodeId: null, readOnly: true },
  })
  return { graph, set, variants, badge, page, archive }
}

const libraryAsset = (name: string): CatalogComponent => ({
  libraryId: 'ui',
  libraryName: 'UI kit',
  revisionId: 'r2',
  asset: { key: name.toLowerCase(), name, type: 'COMPONENT', description: '', sourceNodeId: '1:1', contentHash: 'h' },
  enabled: true,
  priority: 0,
})

describe('asset rows', () => {
  it('list sets once with their default variant, leave out variants and library copies, and sort by name', () => {
    const { graph, set, variants, badge } = document()
    const rows = localAssetRows(graph)
    expect(rows.map((row) => row.name)).toEqual(['badge', 'Button'])
    const button = rows.find((row) => row.id === set.id)!
    expect(button).toMatchObject({ componentId: variants[1]!.id, variantCount: 3, hasConflicts: true, pageName: 'Screens' })
    expect(button.variants).toEqual([
      { name: 'State', values: ['Default', 'Hover'] },
      { name: 'Size', values: ['L', 'S'] },
    ])
    expect(rows.find((row) => row.id === badge.id)).toMatchObject({ componentId: badge.id, description: 'Small', docsURL: 'https://docs.example/badge', pageName: 'Archive', hasConflicts: false })
  })

  it('give library assets no component until they are placed, grouped under their library after the search', () => {
    const { graph } = document()
    const rows = [...localAssetRows(graph), ...libraryAssetRows(graph, [libraryAsset('Card'), libraryAsset('Avatar')])]
    expect(libraryAssetRows(graph, [libraryAsset('Card')])[0]).toMatchObject({ id: 'ui:card', componentId: null, pageId: 'library:ui', pageName: 'UI kit', node: { type: 'COMPONENT', name: 'Card' } })
    const groups = groupAssetRows(filterAssetRows(rows, '  A '))
    expect(groups.map((group) => [group.pageName, group.rows.map((row) => row.name)])).toEqual([
      ['Archive', ['badge']],
      ['UI kit', ['Card', 'Avatar']],
    ])
    expect(filterAssetRows(rows, 'zzz')).toEqual([])
  })

  it('let a library asset drag as its component once a copy of its revision is in the document', () => {
    const { graph, page } = document()
    const copy = graph.createNode('COMPONENT', page.id, {
      name: 'Card',
      librarySource: { identity: { libraryId: 'ui', assetKey: 'card', revisionId: 'r2' }, sourceNodeId: null, readOnly: true },
    })
    const older = libraryAsset('Card')
    expect(libraryAssetRows(graph, [older])[0]?.componentId).toBe(copy.id)
    expect(libraryAssetRows(graph, [{ ...older, revisionId: 'r3' }])[0]?.componentId).toBe(null)
  })
})
