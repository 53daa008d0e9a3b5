import { afterEach, describe, expect, it, vi } from 'vitest'
import { documentIOHarness, pageNames, settle } from './document-io-test-support'
import { NO_SAVE_TARGET } from './save-controller'

afterEach(() => vi.useRealTimers())

const text = (bytes: Uint8Array | undefined) => new TextDecoder().decode(bytes)

describe('saving to a file', () => {
  it('writes the document back, counts it as saved, and a write longer than the quiet window never reloads itself', async () => {
    const io = documentIOHarness()
    io.store.setDocumentSource('poster.fig', 'fig', null, '/docs/poster.fig')
    io.edit('Edited')
    expect(io.store.hasUnsavedChanges).toBe(true)
    io.clock.writeTakes = 5_000
    await expect(io.store.saveFigFile()).resolves.toBe(true)
    expect(text(io.files.get('/docs/poster.fig'))).toBe('Edited')
    expect(io.store.hasUnsavedChanges).toBe(false)
    // The watcher reports the program's own write once it ended, more than 1 s after it began.
    io.clock.now += 500
    io.outsideChange()
    await settle()
    expect(io.documents.decoded).toEqual([])
  })

  it('a save with no target is reported, never passed as success', async () => {
    const io = documentIOHarness({ desktop: false })
    io.store.setPlannedFilePath('/docs/planned.fig')
    io.edit('Edited')
    await expect(io.store.saveFigFile()).rejects.toThrow(NO_SAVE_TARGET)
    expect(io.store.hasUnsavedChanges).toBe(true)
  })

  it('a document opened from an address has no writable source: Save asks where instead of downloading', async () => {
    const download = vi.fn(async () => true)
    const saveDialog = vi.fn(async () => '/docs/copy.fig')
    const io = documentIOHarness({ download, saveDialog })
    io.store.setDocumentSource('remote.fig', 'fig', null, 'https://example.test/files/remote.fig')
    expect(io.store.documentSource.hasWritableSource).toBe(false)
    io.edit('Edited')
    await expect(io.store.saveFigFile()).resolves.toBe(true)
    expect(saveDialog).toHaveBeenCalledOnce()
    expect(download).not.toHaveBeenCalled()
    expect(text(io.files.get('/docs/copy.fig'))).toBe('Edited')
    expect(io.store.getSourceIdentity()).toEqual({ handle: null, path: '/docs/copy.fig' })
  })
})

describe('outside changes', () => {
  it('a notice of the program\'s own save that comes late changes nothing; other bytes on disk reload', async () => {
    const io = documentIOHarness()
    io.store.setDocumentSource('poster.fig', 'fig', null, '/docs/poster.fig')
    io.edit('Mine')
    await expect(io.store.saveFigFile()).resolves.toBe(true)
    // A loaded machine delivers the notice of that write long after the quiet window.
    io.clock.now += 10_000
    io.outsideChange()
    await settle()
    expect(io.documents.decoded).toEqual([])
    io.files.set('/docs/poster.fig', new TextEncoder().encode('Theirs'))
    io.outsideChange()
    await vi.waitFor(() => expect(pageNames(io.store.graph)).toBe('Theirs'))
  })

  it('reload the document when it has no unsaved change', async () => {
    const io = documentIOHarness()
    io.store.setDocumentSource('poster.fig', 'fig', null, '/docs/poster.fig')
    io.files.set('/docs/poster.fig', new TextEncoder().encode('From disk,Second'))
    io.clock.now = 10_000
    io.outsideChange()
    await vi.waitFor(() => expect(pageNames(io.store.graph)).toBe('From disk,Second'))
    expect(io.store.hasUnsavedChanges).toBe(false)
    expect(io.log).toEqual([])
  })

  it('keep unsaved work and offer "Reload" instead', async () => {
    const io = documentIOHarness()
    io.store.setDocumentSource('poster.fig', 'fig', null, '/docs/poster.fig')
    io.edit('Mine')
    io.files.set('/docs/poster.fig', new TextEncoder().encode('Theirs'))
    io.clock.now = 10_000
    io.outsideChange()
    await settle()
    expect(pageNames(io.store.graph)).toBe('Mine')
    expect(io.log).toEqual(['changed on disk: Untitled'])
    io.notices.reloads[0]!()
    await vi.waitFor(() => expect(pageNames(io.store.graph)).toBe('Theirs'))
  })
})

describe('autosave', () => {
  it('writes once, 3 s after the last of a series of changes, only while on and with a writable source', async () => {
    vi.useFakeTimers()
    const io = documentIOHarness()
    io.store.setDocumentSource('poster.fig', 'fig', null, '/docs/poster.fig')
    io.edit('Off')
    await vi.advanceTimersByTimeAsync(5_000)
    expect(io.encode.count).toBe(0)
    io.store.state.autosaveEnabled = true
    for (const name of ['A', 'B', 'C']) {
      io.edit(name)
      await vi.advanceTimersByTimeAsync(2_000)
    }
    expect(io.encode.count).toBe(0)
    await vi.advanceTimersByTimeAsync(1_000)
    expect(io.encode.count).toBe(1)
    expect(text(io.files.get('/docs/poster.fig'))).toBe('C')
    expect(io.store.hasUnsavedChanges).toBe(false)
  })

  it('coalesces changes made during a running save into one more save of the newest version', async () => {
    vi.useFakeTimers()
    let release = () => {}
    const writes: string[] = []
    const io = documentIOHarness({
      writeFile: async (_path, data) => {
        writes.push(text(data))
        if (writes.length === 1) await new Promise<void>((resolve) => (release = resolve))
      },
    })
    io.store.setDocumentSource('poster.fig', 'fig', null, '/docs/poster.fig')
    io.store.state.autosaveEnabled = true
    io.edit('First')
    await vi.advanceTimersByTimeAsync(3_000)
    expect(writes).toEqual(['First'])
    for (const name of ['Second', 'Third']) {
      io.edit(name)
      await vi.advanceTimersByTimeAsync(3_000)
    }
    release()
    await vi.waitFor(() => expect(writes).toEqual(['First', 'Third']))
    expect(io.store.state.savedVersion).toBe(io.store.state.sceneVersion)
  })

  it('shows only the first failure of a document; later ones are only logged', async () => {
    vi.useFakeTimers()
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {})
    const io = documentIOHarness()
    io.store.setDocumentSource('poster.fig', 'fig', null, '/docs/poster.fig')
    io.store.state.autosaveEnabled = true
    io.encode.fail = true
    for (const name of ['A', 'B']) {
      io.edit(name)
      await vi.advanceTimersByTimeAsync(3_000)
    }
    expect(io.log).toEqual(['autosave failed: Untitled: disk full'])
    expect(errors.mock.calls.filter(([message]) => message === 'Autosave failed:')).toHaveLength(2)
  })
})

describe('downloads and recovery', () => {
  it('a download save marks the version protected only once the download finished', async () => {
    let finish = (_ok: boolean) => {}
    const io = documentIOHarness({ download: () => new Promise<boolean>((resolve) => (finish = resolve)) })
    io.store.setDocumentSource('board.pen', 'pen')
    io.edit('Drawn')
    await io.store.persistRecoveryNow()
    const id = io.store.getRecoveryId()
    const failed = io.store.saveFigFile()
    await settle()
    finish(false)
    await expect(failed).resolves.toBe(false)
    expect(io.store.hasUnsavedChanges).toBe(true)
    expect(await io.snapshots.read(id)).toBeDefined()
    const finished = io.store.saveFigFile()
    await settle()
    finish(true)
    await expect(finished).resolves.toBe(true)
    expect(io.store.hasUnsavedChanges).toBe(false)
    expect(await io.snapshots.read(id)).toBeUndefined()
  })

  it('a file-opened document gets snapshots while it has unsaved changes, and loses them once saved', async () => {
    vi.useFakeTimers()
    const io = documentIOHarness()
    io.store.setDocumentSource('poster.fig', 'fig', null, '/docs/poster.fig')
    await vi.advanceTimersByTimeAsync(10_000)
    await io.store.persistRecoveryNow()
    expect(await io.snapshots.list()).toEqual([])
    io.edit('Unsaved')
    await vi.advanceTimersByTimeAsync(2_999)
    expect(await io.snapshots.list()).toEqual([])
    await vi.advanceTimersByTimeAsync(1)
    await vi.waitFor(async () => expect((await io.snapshots.list()).map((meta) => meta.sceneVersion)).toEqual([io.store.state.sceneVersion]))
    await io.store.saveFigFile()
    expect(await io.snapshots.list()).toEqual([])
  })

  it('switching recovery off removes the snapshot; switching it on writes nothing until the next change', async () => {
    const io = documentIOHarness()
    io.edit('Drawn')
    await io.store.persistRecoveryNow()
    io.recoveryEnabled.value = false
    await vi.waitFor(async () => expect(await io.snapshots.list()).toEqual([]))
    io.recoveryEnabled.value = true
    await io.store.persistRecoveryNow()
    expect(await io.snapshots.list()).toEqual([])
    io.edit('Again')
    await io.store.persistRecoveryNow()
    expect(await io.snapshots.list()).toHaveLength(1)
  })
})
