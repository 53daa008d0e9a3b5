import { describe, expect, it } from 'vitest'
import { CachingLibrarySource } from '../../files/libraries/caching-library-source'
import { LibraryCatalog } from '../../files/libraries/library-catalog'
import type { LibraryPreferences } from '../../files/libraries/library-preferences'
import { LIBRARY_STORES, LocalLibraryStore } from '../../files/libraries/local-library-store'
import { headlessEditor } from '../../model/editor/test-support'
import { MemoryRecordDatabase } from '../../platform/storage/record-database'
import { buildComparisonPreview } from './comparison-preview'

async function reviewed(renameProperty: boolean) {
  const local = new LocalLibraryStore(new MemoryRecordDatabase(LIBRARY_STORES))
  let stored: LibraryPreferences = { catalogSource: 'local', priorities: new Map() }
  const catalog = new LibraryCatalog({
    source: new CachingLibrarySource(local),
    local,
    storageStore: () => Promise.reject(new Error('Storage is not configured')),
    preferences: { read: () => ({ ...stored, priorities: new Map(stored.priorities) }), write: (next) => (stored = next) },
  })
  const library = headlessEditor()
  const set = library.graph.createNode('COMPONENT_SET', library.page.id, { name: 'Button', width: 200, height: 100 })
  const variant = (values: Record<string, string>, x: number, y: number, width: number) => library.graph.createNode('COMPONENT', set.id, { name: Object.values(values).join(), x, y, width, height: 30, componentPropertyValues: values })
  const hover = variant({ State: 'Hover' }, 0, 40, 60)
  variant({ State: 'Default' }, 0, 0, 50)
  await catalog.publishSelected(library.core, { selectedAssetKeys: [set.id], name: 'UI', libraryId: 'ui' })

  const consumer = headlessEditor()
  await catalog.enable(consumer.core, 'ui')
  const { id } = await catalog.insertComponent({ libraryId: 'ui', assetKey: 'button', variantValues: { State: 'Hover' } })
  library.graph.updateNode(hover.id, { width: 90, ...(renameProperty ? { componentPropertyValues: { Mode: 'Hover' } } : {}) })
  const latest = await catalog.publishSelected(library.core, { selectedAssetKeys: ['button'], name: 'UI', libraryId: 'ui' })
  return { consumer, id, latest }
}

describe('the comparison of a library instance with its update', () => {
  it('shows the same variant before and after, in a scratch document of its own', async () => {
    const { consumer, id, latest } = await reviewed(false)
    const nodesBefore = [...consumer.graph.getAllNodes()].length
    const preview = buildComparisonPreview(consumer.graph, id, latest)
    expect(preview.fallback).toBe(false)
    expect(preview.graph).not.toBe(consumer.graph)
    expect([preview.graph.getNode(preview.currentId)?.width, preview.graph.getNode(preview.updatedId)?.width]).toEqual([60, 90])
    expect(preview.graph.getNode(preview.updatedId)).toMatchObject({ type: 'INSTANCE', x: 0, y: 0, parentId: preview.pageId })
    expect([...consumer.graph.getAllNodes()].length).toBe(nodesBefore)
  })

  it('falls back to the top-left variant when the instance’s values are gone', async () => {
    const { consumer, id, latest } = await reviewed(true)
    const preview = buildComparisonPreview(consumer.graph, id, latest)
    expect(preview.fallback).toBe(true)
    expect(preview.graph.getNode(preview.graph.getNode(preview.updatedId)!.componentId!)?.componentPropertyValues).toEqual({ State: 'Default' })
  })

  it.each([
    ['a node that is no instance', 'page', 'Linked instance not found'],
    ['an instance of a local component', 'local', 'Linked library asset not found'],
  ] as const)('refuses %s', async (_name, target, message) => {
    const { consumer, latest } = await reviewed(false)
    const component = consumer.graph.createNode('COMPONENT', consumer.page.id, { name: 'Local' })
    const instance = consumer.graph.createNode('INSTANCE', consumer.page.id, { componentId: component.id })
    expect(() => buildComparisonPreview(consumer.graph, target === 'page' ? consumer.page.id : instance.id, latest)).toThrow(message)
  })
})
