import { describe, expect, it } from 'vitest'
import { FakeDiagnosticsSink } from '../../../platform/diagnostics/fake-diagnostics-sink'
import type { CachedStorageDocument, CloudDocuments, StorageDocument } from '../services/cloud-documents'
import { testTabs } from './tabs-test-support'

const listed: StorageDocument = { id: 'doc-1', name: 'Board', updatedAt: '2026-05-02T10:00:00.000Z', metadataAuthoritative: true }
const bytesOf = (text: string) => new TextEncoder().encode(text)

function cloud(cached?: CachedStorageDocument, failure?: Error) {
  const log: string[] = []
  const service: CloudDocuments = {
    activeProviderId: () => 's3',
    readCache: async () => cached,
    async download(id, onProgress) {
      if (failure) throw failure
      onProgress(5, 10)
      log.push(`download ${id}`)
      return bytesOf('Remote')
    },
    writeCache: async (id, _bytes, name, updatedAt) => void log.push(`cache ${id} ${name} ${updatedAt}`),
    markRecent: (document) => void log.push(`recent ${document.id}`),
  }
  return { service, log }
}

describe('opening cloud documents', () => {
  it.each([
    { name: 'a cached copy as new as the listing', cached: { figBytes: bytesOf('Cached'), synchronized: true, updatedAt: listed.updatedAt }, listing: listed, page: 'Cached' },
    { name: 'unsynchronised local work', cached: { figBytes: bytesOf('Cached'), synchronized: false, updatedAt: '2020-01-01T00:00:00.000Z' }, listing: listed, page: 'Cached' },
    { name: 'a listing that may lag', cached: { figBytes: bytesOf('Cached'), synchronized: true, updatedAt: '2020-01-01T00:00:00.000Z' }, listing: { ...listed, metadataAuthoritative: false }, page: 'Cached' },
    { name: 'an older cached copy', cached: { figBytes: bytesOf('Cached'), synchronized: true, updatedAt: '2020-01-01T00:00:00.000Z' }, listing: listed, page: 'Remote' },
    { name: 'nothing cached', cached: undefined, listing: listed, page: 'Remote' },
  ])('with $name the document shows $page', async ({ cached, listing, page }) => {
    const remote = cloud(cached)
    const { tabs } = testTabs([], { cloudDocuments: remote.service })
    tabs.createHomeTab()
    const progress: unknown[] = []
    tabs.getActiveStore().onPreparationEvent('preparation:updated', (state) => state.progress && progress.push(state.progress))
    await tabs.openStorageDocumentInNewTab(listing)
    const store = tabs.getActiveStore()
    expect(store.graph.getPages()[0]!.name).toBe(page)
    expect(store.getStorageBinding()).toEqual({ providerId: 's3', documentId: 'doc-1' })
    expect(store.state).toMatchObject({ documentName: 'Board', autosaveEnabled: true })
    const downloaded = page === 'Remote'
    expect(remote.log).toEqual([...(downloaded ? ['download doc-1', `cache doc-1 Board ${listed.updatedAt}`] : []), 'recent doc-1'])
    expect(progress).toEqual(downloaded ? [{ completed: 5, total: 10, unit: 'bytes' }] : [])
  })

  it('a document already open in a tab is brought forward', async () => {
    const remote = cloud()
    const { tabs } = testTabs([], { cloudDocuments: remote.service })
    tabs.createHomeTab()
    await tabs.openStorageDocumentInNewTab(listed)
    const opened = tabs.getActiveTabId()
    tabs.createTab().store.graph.addPage('work')
    await tabs.openStorageDocumentInNewTab(listed)
    expect(tabs.getActiveTabId()).toBe(opened)
    expect(remote.log.filter((line) => line.startsWith('download'))).toHaveLength(1)
  })

  it('a failed download is reported as read-failed, recorded, shown, and the tab it made is closed', async () => {
    const failure = Object.assign(new Error('Forbidden'), { name: 'S3Error', code: 'AccessDenied', retryable: false })
    const diagnostics = new FakeDiagnosticsSink()
    const notices: string[] = []
    const { tabs } = testTabs([], { cloudDocuments: cloud(undefined, failure).service, diagnostics, notify: (kind, text) => void notices.push(`${kind}: ${text}`) })
    const kept = tabs.createTab()
    kept.store.graph.addPage('work')
    const failures: unknown[] = []
    const opening = tabs.openStorageDocumentInNewTab(listed)
    tabs.getActiveStore().onPreparationEvent('preparation:failed', (event) => failures.push(event))
    await expect(opening).rejects.toThrow('Forbidden')
    expect(failures).toEqual([expect.objectContaining({ kind: 'storage-open', code: 'read-failed', message: 'Forbidden', retryable: false })])
    expect(diagnostics.events).toEqual([
      { name: 'storage.operation.failed', attributes: { operation: 'download', errorName: 'S3Error', errorCode: 'AccessDenied', retryable: false } },
    ])
    expect(notices).toEqual(['error: Could not open “Board”: Forbidden'])
    expect(tabs.getTabsSnapshot().map((tab) => tab.id)).toEqual([kept.id])
  })
})
