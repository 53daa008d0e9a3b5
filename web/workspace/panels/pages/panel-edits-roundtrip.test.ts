import { compileSchema, decodeBinarySchema } from 'kiwi-schema'
import { inflateSync } from 'fflate'
import { describe, expect, it } from 'vitest'
import { buildFigFile, buildFigFileParts } from '../../../files/fig/build-fig-file'
import type { NodeChange } from '../../../files/fig/kiwi-records'
import { openFigArchive } from '../../../files/fig/open-fig-archive'
import { CachingLibrarySource } from '../../../files/libraries/caching-library-source'
import { LibraryCatalog } from '../../../files/libraries/library-catalog'
import type { LibraryPreferences } from '../../../files/libraries/library-preferences'
import { LIBRARY_STORES, LocalLibraryStore } from '../../../files/libraries/local-library-store'
import { readPublicationRecord } from '../../../files/libraries/publication-record'
import { headlessEditor } from '../../../model/editor/test-support'
import type { SceneGraph } from '../../../model/graph/tree/scene-graph'
import { MemoryRecordDatabase } from '../../../platform/storage/record-database'

/** The records as any kiwi reader sees them. */
async function plainDecode(graph: SceneGraph): Promise<NodeChange[]> {
  const { schemaDeflated, kiwiData } = await buildFigFileParts(graph)
  const codec = compileSchema(decodeBinarySchema(inflateSync(schemaDeflated))) as { decodeMessage(b: Uint8Array): { nodeChanges: NodeChange[] } }
  return codec.decodeMessage(kiwiData).nodeChanges
}

const pageNames = (graph: SceneGraph) => graph.getPages().map((page) => page.name)

describe('edits made in the pages and layers panels', () => {
  it('keep the page order, the names and the parents through a save', async () => {
    const { core, graph, page } = headlessEditor()
    const second = core.addPage()
    core.addPage()
    const third = core.addPage('Third')
    core.movePage(third, 0)
    core.renamePage(second, 'Renamed')
    const frame = graph.createNode('FRAME', page.id, { name: 'Frame', width: 200, height: 200 })
    const rect = graph.createNode('RECTANGLE', page.id, { name: 'Rect', width: 20, height: 20 })
    graph.reparentNode(rect.id, frame.id)
    core.structure.renameNode(rect.id, 'Inner')

    expect(pageNames(graph)).toEqual(['Third', 'Page 1', 'Renamed', 'Page 3'])
    const reopened = await openFigArchive(await buildFigFile(graph))
    expect(pageNames(reopened)).toEqual(pageNames(graph))
    const inner = [...reopened.getAllNodes()].find((node) => node.name === 'Inner')
    expect(reopened.getNode(inner?.parentId ?? '')?.name).toBe('Frame')

    const records = await plainDecode(graph)
    const canvases = records.filter((record) => record.type === 'CANVAS' && record.name !== undefined)
    // Positions order by their code units, as fractional indexes do.
    const position = (record: NodeChange) => String(record.parentIndex?.position)
    const ordered = [...canvases].sort((a, b) => (position(a) < position(b) ? -1 : position(a) > position(b) ? 1 : 0))
    expect(ordered.map((record) => record.name)).toEqual(['Third', 'Page 1', 'Renamed', 'Page 3'])
  })
})

describe('a library instance updated in the document', () => {
  it('keeps its updated component, the library link and the pin through a save', async () => {
    const local = new LocalLibraryStore(new MemoryRecordDatabase(LIBRARY_STORES))
    let stored: LibraryPreferences = { catalogSource: 'local', priorities: new Map() }
    const catalog = new LibraryCatalog({
      source: new CachingLibrarySource(local),
      local,
      storageStore: () => Promise.reject(new Error('Storage is not configured')),
      preferences: { read: () => ({ ...stored, priorities: new Map(stored.priorities) }), write: (next) => (stored = next) },
    })
    const library = headlessEditor()
    const button = library.graph.createNode('COMPONENT', library.page.id, { name: 'Button', width: 80, height: 30 })
    const first = await catalog.publishSelected(library.core, { selectedAssetKeys: [button.id], name: 'UI', libraryId: 'ui' })

    const consumer = headlessEditor()
    await catalog.enable(consumer.core, 'ui')
    const { id } = await catalog.insertComponent({ libraryId: 'ui', assetKey: 'button' })
    library.graph.updateNode(button.id, { width: 120 })
    const second = await catalog.publishSelected(library.core, { selectedAssetKeys: ['button'], name: 'UI', libraryId: 'ui' })
    await catalog.refresh(consumer.core)
    await catalog.applyInstanceUpdate(consumer.core, id)
    const component = consumer.graph.getNode(consumer.graph.getNode(id)!.componentId!)!
    expect(component.librarySource?.identity.revisionId).toBe(second.manifest.revisionId)
    expect(second.manifest.revisionId).not.toBe(first.manifest.revisionId)

    const reopened = await openFigArchive(await buildFigFile(consumer.graph))
    const instance = [...reopened.getAllNodes()].find((node) => node.type === 'INSTANCE' && node.name === 'Button')!
    const main = reopened.getNode(instance.componentId ?? '')!
    expect(main.width).toBe(120)
    expect(main.librarySource?.identity).toEqual({ libraryId: 'ui', assetKey: 'button', revisionId: second.manifest.revisionId })
    expect(reopened.enabledLibraries.get('ui')).toEqual({ libraryId: 'ui', revisionId: second.manifest.revisionId, enabled: true })

    // The library document still knows what it published, so the next publish is a new revision of it.
    const source = await openFigArchive(await buildFigFile(library.graph))
    expect(readPublicationRecord(source)).toEqual(readPublicationRecord(library.graph))
    expect(readPublicationRecord(source)?.revisionId).toBe(second.manifest.revisionId)
  })
})
