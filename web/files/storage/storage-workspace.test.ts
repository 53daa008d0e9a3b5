import { afterEach, describe, expect, it, vi } from 'vitest'
import { storageCloudDocuments } from './storage-cloud-documents'
import { testAdapter, testStorageSync, useProxiedTestS3Server } from './storage-test-support'
import { StorageWorkspaceSource } from './storage-workspace'

const server = useProxiedTestS3Server()
let dispose: (() => void) | null = null

afterEach(() => dispose?.())

const bytes = (text: string) => new TextEncoder().encode(text)

function setup(configured = true) {
  const adapter = testAdapter(server())
  const harness = testStorageSync(async () => adapter)
  dispose = () => harness.sync.dispose()
  const workspace = new StorageWorkspaceSource({
    canvases: harness.canvases,
    sync: harness.sync,
    selectedProviderId: () => 's3-compatible',
    isConfigured: async () => configured,
    adapterFor: async () => adapter,
  })
  return { adapter, workspace, ...harness }
}

describe('the storage workspace', () => {
  it('lists the bucket merged with the cache: unsynced local work wins, local deletions hide, bucket-only entries are indexed', async () => {
    const { adapter, workspace, sync, canvases, network } = setup()
    const stamp = (n: number) => `2020-01-0${n}T00:00:00.000Z`
    await adapter.putDocument('ws-bucket', bytes('b'), { name: 'From the bucket', updatedAt: stamp(1) })
    await adapter.putDocument('ws-deleted', bytes('d'), { name: 'Deleted here', updatedAt: stamp(2) })
    await canvases.upsertIndexMeta({ id: 'ws-deleted', providerId: 's3-compatible', name: 'Deleted here', updatedAt: stamp(2) })
    await canvases.tombstone('ws-deleted')
    await canvases.upsertIndexMeta({ id: 'ws-gone', providerId: 's3-compatible', name: 'Gone', updatedAt: stamp(3) })
    await canvases.tombstone('ws-gone')
    await adapter.putDocument('ws-edited', bytes('old'), { name: 'Old name', updatedAt: stamp(1) })
    network.set(false)
    await sync.saveCanvas('s3-compatible', 'ws-edited', 'Edited offline', bytes('new'))

    const listing = await workspace.refresh()
    expect(listing?.configured).toBe(true)
    const documents = listing!.documents.filter((document) => document.id.startsWith('ws-'))
    expect(documents.map(({ id, name, metadataAuthoritative }) => [id, name, metadataAuthoritative])).toEqual([
      ['ws-edited', 'Edited offline', true],
      ['ws-bucket', 'From the bucket', true],
    ])
    expect(await canvases.getMeta('ws-bucket')).toMatchObject({ syncStatus: 'synced', lastSyncedAt: stamp(1), hasFig: false })
    expect(await canvases.getMeta('ws-gone')).toBeNull()
  })

  it('calls back on changes of the selected provider only, and drops a listing overtaken by a provider switch', async () => {
    const { workspace, sync, canvases } = setup()
    const changed = vi.fn()
    const unsubscribe = workspace.subscribe(changed)
    await sync.saveCanvas('other-provider', 'elsewhere', 'Elsewhere', bytes('x'))
    expect(changed).not.toHaveBeenCalled()
    await sync.saveCanvas('s3-compatible', 'here', 'Here', bytes('y'))
    expect(changed).toHaveBeenCalled()
    unsubscribe()
    let provider = 's3-compatible'
    const switching = new StorageWorkspaceSource({
      canvases,
      sync,
      selectedProviderId: () => provider,
      isConfigured: async () => {
        provider = 'another'
        return false
      },
      adapterFor: async () => {
        throw new Error('unused')
      },
    })
    expect(await switching.refresh()).toBeNull()
  })

  it('lists only local documents while storage is not configured', async () => {
    const { workspace, canvases } = setup(false)
    await canvases.upsertIndexMeta({ id: 'only-local', providerId: 's3-compatible', name: 'Local', updatedAt: '2030-01-01T00:00:00.000Z' })
    expect(await workspace.refresh()).toEqual({ configured: false, documents: [expect.objectContaining({ id: 'only-local', metadataAuthoritative: true })] })
  })

  it('opens a stored document by downloading it once, then from the cache with its entity tag recorded', async () => {
    const { adapter, sync, canvases } = setup()
    const etag = await adapter.putDocument('open-me', bytes('fig bytes'), { name: 'Open me', updatedAt: '2030-02-01T00:00:00.000Z' })
    const cloud = storageCloudDocuments({ storage: async () => ({ canvases, sync }), selectedProviderId: () => 's3-compatible', adapterFor: async () => adapter, markRecent: () => {} })
    expect(await cloud.readCache('open-me')).toBeUndefined()
    const progress: number[] = []
    const downloaded = await cloud.download('open-me', (done) => progress.push(done), new AbortController().signal)
    await cloud.writeCache('open-me', downloaded, 'Open me', '2030-02-01T00:00:00.000Z')
    expect(new TextDecoder().decode(downloaded)).toBe('fig bytes')
    expect(progress.at(-1)).toBe(9)
    expect(await cloud.readCache('open-me')).toMatchObject({ synchronized: true, updatedAt: '2030-02-01T00:00:00.000Z', figBytes: bytes('fig bytes') })
    expect((await canvases.getMeta('open-me'))?.etag).toBe(etag)
  })
})
