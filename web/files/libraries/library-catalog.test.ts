import { describe, expect, it } from 'vitest'
import { headlessEditor } from '../../model/editor/test-support'
import { checkLibraryEditability } from '../../model/graph/components/library-guard'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { MemoryRecordDatabase } from '../../platform/storage/record-database'
import { testAdapter, useProxiedTestS3Server } from '../storage/storage-test-support'
import { CachingLibrarySource } from './caching-library-source'
import { LibraryCatalog } from './library-catalog'
import type { LibraryPreferences } from './library-preferences'
import { LIBRARY_STORES, LocalLibraryStore } from './local-library-store'
import { LIBRARY_DEFINITIONS_PAGE } from './materialize-asset'
import { StorageLibraryStore } from './storage-library-store'

const server = useProxiedTestS3Server()

function bucketCatalog() {
  const local = new LocalLibraryStore(new MemoryRecordDatabase(LIBRARY_STORES))
  let stored: LibraryPreferences = { catalogSource: 'local', priorities: new Map() }
  const catalog = new LibraryCatalog({
    source: new CachingLibrarySource(local),
    local,
    storageStore: async () => new StorageLibraryStore(testAdapter(server()).libraryObjects),
    preferences: { read: () => ({ ...stored, priorities: new Map(stored.priorities) }), write: (next) => (stored = next) },
  })
  return catalog
}

/** A library document with a Button set of two variants, Default above Hover. */
function libraryDocument() {
  const editor = headlessEditor()
  const { graph, page } = editor
  const set = graph.createNode('COMPONENT_SET', page.id, { name: 'Button', width: 100, height: 100 })
  const variant = (name: string, values: Record<string, string>, y: number, red: number) => {
    const node = graph.createNode('COMPONENT', set.id, { name, y, width: 80, height: 32, componentPropertyValues: values })
    graph.createNode('RECTANGLE', node.id, { width: 80, height: 32, fills: [{ type: 'SOLID', color: { r: red, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }] })
    return node
  }
  const base = variant('State=Default', { State: 'Default' }, 0, 0.1)
  const hover = variant('State=Hover', { State: 'Hover' }, 40, 0.2)
  return { ...editor, set, base, hover }
}

const mainComponentOf = (editor: ReturnType<typeof headlessEditor>, instanceId: string) =>
  editor.graph.getNode(editor.graph.getNode(instanceId)!.componentId!) as SceneNode

describe('a library published to a bucket', () => {
  it('is enabled, inserted and updated in another document, and the update undoes and redoes as one step', async () => {
    const catalog = bucketCatalog()
    await catalog.useStorageCatalog()
    const library = libraryDocument()
    const first = await catalog.publishSelected(library.core, { selectedAssetKeys: [library.set.id], name: 'UI', libraryId: 'ui' })
    expect(first.manifest.assets.map((asset) => asset.key)).toEqual(['button'])
    expect(library.graph.getNode(library.set.id)?.componentKey).toBe('button')

    const consumer = headlessEditor()
    await catalog.enable(consumer.core, 'ui')
    expect(consumer.graph.enabledLibraries.get('ui')).toEqual({ libraryId: 'ui', revisionId: first.manifest.revisionId, enabled: true })
    expect(catalog.enabledAssets.value.map((entry) => entry.asset.name)).toEqual(['Button'])
    const inserted = await catalog.insertComponent({ libraryId: 'ui', assetKey: 'button', x: 10, y: 20, variantValues: { State: 'Hover' } })
    expect(consumer.graph.getNode(inserted.id)).toMatchObject({ type: 'INSTANCE', x: 10, y: 20, parentId: consumer.page.id })
    const oldHover = mainComponentOf(consumer, inserted.id)
    expect(oldHover.componentPropertyValues).toEqual({ State: 'Hover' })
    expect(checkLibraryEditability(consumer.graph, oldHover.id)).toMatchObject({ editable: false, libraryId: 'ui', assetKey: 'button' })
    const definitions = consumer.graph.getNode(consumer.graph.getNode(oldHover.parentId!)!.parentId!)!
    expect(definitions).toMatchObject({ name: LIBRARY_DEFINITIONS_PAGE, internalOnly: true, visible: false })
    const again = await catalog.insertComponent({ libraryId: 'ui', assetKey: 'button' })
    expect(consumer.graph.getChildren(definitions.id)).toHaveLength(1)
    expect(again.componentId).toBe(mainComponentOf(consumer, again.id).id)

    // The variant property is renamed in the library: the hover instance has no match and falls back to the first variant.
    library.graph.updateNode(library.hover.id, { componentPropertyValues: { Mode: 'Hover' } })
    const changes = await catalog.discoverPublicationChanges(library.core)
    expect(changes?.changes.map((change) => [change.kind, change.asset.key])).toEqual([['modified', 'button']])
    const second = await catalog.publishSelected(library.core, { selectedAssetKeys: ['button'], name: 'UI', libraryId: 'ui' })
    expect(second.manifest.previousRevisionId).toBe(first.manifest.revisionId)

    await catalog.refresh(consumer.core)
    expect(catalog.updates.value).toMatchObject([{ libraryId: 'ui', currentRevisionId: first.manifest.revisionId, latestRevisionId: second.manifest.revisionId }])
    expect(catalog.updateImpacts.value).toEqual([{ libraryId: 'ui', affectedInstanceCount: 2, fallbackInstanceCount: 1 }])

    const entriesBefore = consumer.core.undo.undoStack.length
    const swaps = await catalog.applyUpdate(consumer.core, 'ui')
    expect(swaps).toHaveLength(2)
    expect(consumer.core.undo.undoStack).toHaveLength(entriesBefore + 1)
    const updated = mainComponentOf(consumer, inserted.id)
    expect(updated.librarySource?.identity.revisionId ?? consumer.graph.getNode(updated.parentId!)!.librarySource?.identity.revisionId).toBe(second.manifest.revisionId)
    expect(updated.componentPropertyValues).toEqual({ State: 'Default' })
    expect(consumer.graph.enabledLibraries.get('ui')?.revisionId).toBe(second.manifest.revisionId)
    expect(catalog.updates.value).toEqual([])

    consumer.core.undo.undo()
    expect(mainComponentOf(consumer, inserted.id).id).toBe(oldHover.id)
    expect(consumer.graph.enabledLibraries.get('ui')?.revisionId).toBe(first.manifest.revisionId)
    expect(consumer.graph.getChildren(definitions.id)).toHaveLength(1)
    consumer.core.undo.redo()
    expect(mainComponentOf(consumer, inserted.id).componentPropertyValues).toEqual({ State: 'Default' })
    expect(consumer.graph.getChildren(definitions.id)).toHaveLength(2)
  })

  it('refuses to insert from a library the document has not enabled, and unknown assets', async () => {
    const catalog = bucketCatalog()
    const consumer = headlessEditor()
    catalog.bindEditor(consumer.core)
    await expect(catalog.insertComponent({ libraryId: 'nothing', assetKey: 'button' })).rejects.toThrow('Library is not enabled: nothing')
    const library = libraryDocument()
    const published = await catalog.publishSelected(library.core, { selectedAssetKeys: [library.set.id], name: 'Local', libraryId: 'local-ui' })
    await catalog.enable(consumer.core, 'local-ui')
    await expect(catalog.materialize(consumer.core, 'local-ui', published.manifest.revisionId, 'card')).rejects.toThrow('Library asset not found: local-ui\u0000card')
    await expect(catalog.materialize(consumer.core, 'local-ui', '../x', 'button')).rejects.toThrow('Invalid library revision ID')
  })

  it('updates chosen instances, then all, each as one labelled undo entry', async () => {
    const catalog = bucketCatalog()
    await catalog.useStorageCatalog()
    const library = libraryDocument()
    await catalog.publishSelected(library.core, { selectedAssetKeys: [library.set.id], name: 'Groups', libraryId: 'groups' })
    const consumer = headlessEditor()
    await catalog.enable(consumer.core, 'groups')
    const a = await catalog.insertComponent({ libraryId: 'groups', assetKey: 'button' })
    const b = await catalog.insertComponent({ libraryId: 'groups', assetKey: 'button', variantValues: { State: 'Hover' } })
    const rect = library.graph.getChildren(library.base.id)[0]!
    library.graph.updateNode(rect.id, { fills: [{ ...rect.fills[0]!, color: { r: 0.9, g: 0, b: 0, a: 1 } }] })
    const latest = await catalog.publishSelected(library.core, { selectedAssetKeys: ['button'], name: 'Groups', libraryId: 'groups' })
    await catalog.refresh(consumer.core)
    expect(await catalog.getUpdateGroups(consumer.core)).toEqual([
      { libraryId: 'groups', assetKey: 'button', name: 'Button', instanceIds: [a.id, b.id], currentPageCount: 2, allPagesCount: 2 },
    ])
    const revisionOf = (id: string) => consumer.graph.getNode(mainComponentOf(consumer, id).parentId!)!.librarySource!.identity.revisionId

    await catalog.applyInstanceUpdate(consumer.core, a.id)
    expect(consumer.core.undo.undoStack.at(-1)?.label).toBe('Update State=Default')
    expect([revisionOf(a.id), mainComponentOf(consumer, a.id).componentPropertyValues]).toEqual([latest.manifest.revisionId, { State: 'Default' }])
    expect((await catalog.getUpdateGroups(consumer.core)).map((group) => group.instanceIds)).toEqual([[b.id]])

    await catalog.applyAllUpdates(consumer.core)
    expect(consumer.core.undo.undoStack.at(-1)?.label).toBe('Update all library assets')
    expect([revisionOf(b.id), mainComponentOf(consumer, b.id).componentPropertyValues]).toEqual([latest.manifest.revisionId, { State: 'Hover' }])
    const entries = consumer.core.undo.undoStack.length
    expect(await catalog.applyAllUpdates(consumer.core)).toEqual([])
    expect(consumer.core.undo.undoStack).toHaveLength(entries)

    consumer.core.undo.undo()
    consumer.core.undo.undo()
    expect(revisionOf(a.id)).not.toBe(latest.manifest.revisionId)
    expect(revisionOf(b.id)).not.toBe(latest.manifest.revisionId)
  })
})
