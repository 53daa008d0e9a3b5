import { describe, expect, it } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { MemoryRecordDatabase } from '../../platform/storage/record-database'
import { assignAssetKeys } from './asset-keys'
import { LIBRARY_STORES, LocalLibraryStore } from './local-library-store'

function twoButtons() {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const a = graph.createNode('COMPONENT', page, { name: ' Button ', width: 10, height: 10 })
  const b = graph.createNode('COMPONENT', page, { name: 'Button', x: 20, width: 10, height: 10 })
  const keep = graph.createNode('COMPONENT', page, { name: 'Kept', componentKey: 'kept/one', width: 10, height: 10 })
  return { graph, a, b, keep }
}

describe('the local library store', () => {
  it('gives same-named components unique keys that republishing keeps, and hashes unchanged content alike', async () => {
    const { graph, a, b, keep } = twoButtons()
    assignAssetKeys(graph)
    expect([a, b, keep].map((node) => graph.getNode(node.id)?.componentKey)).toEqual(['button', 'button-2', 'kept/one'])
    const store = new LocalLibraryStore(new MemoryRecordDatabase(LIBRARY_STORES))
    const first = await store.publishRevision({ libraryId: 'kit', name: 'Kit', graph })
    assignAssetKeys(graph)
    const second = await store.publishRevision({ libraryId: 'kit', name: 'Kit', graph, previousRevisionId: first.manifest.revisionId })
    expect(second.manifest.assets.map((asset) => [asset.key, asset.contentHash])).toEqual(first.manifest.assets.map((asset) => [asset.key, asset.contentHash]))
    expect(second.manifest.revisionId).not.toBe(first.manifest.revisionId)
    expect(await store.listLibraries()).toEqual([expect.objectContaining({ libraryId: 'kit', latestRevisionId: second.manifest.revisionId, assetCount: 3 })])
    const read = await store.getRevision('kit', first.manifest.revisionId)
    expect(read.manifest).toEqual(first.manifest)
    await expect(store.getRevision('kit', '0'.repeat(64))).rejects.toThrow(`Library revision not found: kit/${'0'.repeat(64)}`)
  })

  it('lets only one of two publishes from the same latest revision through', async () => {
    const { graph } = twoButtons()
    assignAssetKeys(graph)
    const store = new LocalLibraryStore(new MemoryRecordDatabase(LIBRARY_STORES))
    const outcomes = await Promise.allSettled([
      store.publishRevision({ libraryId: 'race', name: 'A', graph }),
      store.publishRevision({ libraryId: 'race', name: 'B', graph }),
    ])
    expect(outcomes.map((outcome) => outcome.status).sort()).toEqual(['fulfilled', 'rejected'])
    expect(outcomes.find((outcome) => outcome.status === 'rejected')).toMatchObject({ reason: { message: 'Library revision conflict: latest revision has changed' } })
  })
})
