import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { currentEditorStore, editorStoreProxy, getCurrentEditorStore } from './current-store'
import { SNAPSHOT_GONE } from './recovery-restore'
import { fakeDocuments, testTabs, textFile } from './tabs-test-support'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { FontLoader } from '../services/font-loader'
import { FakeLayoutAdapter } from '../services/fake-layout-adapter'
import { FakeRendererInvalidation } from '../services/fake-renderer-invalidation'
import { testStore } from '../store/store-test-support'
import { headlessEditor } from '../test-support'

beforeEach(() => {
  currentEditorStore.value = null
})
afterEach(() => vi.useRealTimers())

const names = (tabs: ReturnType<typeof testTabs>['tabs']) => tabs.tabs.value.map((tab) => `${tab.name}${tab.isHome ? ' (home)' : ''}${tab.isActive ? ' *' : ''}`)

describe('tabs', () => {
  it('reaches no store before the first activation, then always the active tab\'s', () => {
    const { tabs, activated } = testTabs()
    expect(() => getCurrentEditorStore()).toThrow('Editor store not provided')
    expect(() => editorStoreProxy.state).toThrow('Editor store not provided')
    expect(() => tabs.getActiveStore()).toThrow('No active tab')
    const first = tabs.createTab()
    const second = tabs.createTab()
    expect(editorStoreProxy.state).toBe(second.store.state)
    tabs.switchTab(first.id)
    expect(editorStoreProxy.getPages()).toEqual(first.store.getPages())
    expect(activated).toEqual([first.store, second.store, first.store])
  })

  it('closing the only document tab leaves a Home tab; the only Home tab stays; closing an inactive tab keeps the active one', async () => {
    const { tabs } = testTabs()
    const only = tabs.createTab()
    await tabs.closeTab(only.id)
    expect(names(tabs)).toEqual(['Untitled (home) *'])
    await tabs.closeTab(tabs.getActiveTabId())
    expect(tabs.tabCount()).toBe(1)
    const doc = tabs.createTab()
    doc.store.state.documentName = 'A'
    tabs.createTab().store.state.documentName = 'B'
    await tabs.closeTab(doc.id)
    expect(names(tabs)).toEqual(['Untitled (home)', 'B *'])
  })

  it('a close waits for the recovery write, however long, and says so once after 10 s', async () => {
    vi.useFakeTimers()
    const { tabs } = testTabs()
    const tab = tabs.createTab()
    tabs.createTab()
    let written = () => {}
    tab.store.persistRecoveryNow = () => new Promise((resolve) => (written = resolve))
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {})
    const closing = tabs.closeTab(tab.id)
    await vi.advanceTimersByTimeAsync(30_000)
    expect(tabs.getTabById(tab.id)).toBeDefined()
    expect(warn).toHaveBeenCalledOnce()
    expect(warn.mock.calls[0]![0]).toMatch(/^\[Recovery\] /)
    written()
    await closing
    expect(tabs.getTabById(tab.id)).toBeUndefined()
  })
})

describe('opening files', () => {
  it('a file opened from Home turns Home into a document named without the last extension', async () => {
    const { tabs } = testTabs()
    tabs.createHomeTab()
    const kinds: string[] = []
    tabs.getActiveStore().onPreparationEvent('preparation:started', (state) => kinds.push(state.kind))
    await tabs.openFileInNewTab(textFile('Poster.final.fig', 'Cover'), null, '/docs/Poster.final.fig')
    expect(names(tabs)).toEqual(['Poster.final *'])
    const store = tabs.getActiveStore()
    expect(store.graph.getPages()[0]!.name).toBe('Cover')
    expect(store.getDocumentFilePath()).toBe('/docs/Poster.final.fig')
    expect(store.state.preparation).toBeNull()
    expect(kinds).toEqual(['document-open'])
  })

  it('the same path opened twice without waiting fills one tab and decodes once', async () => {
    const { tabs, decoded, hold } = testTabs()
    tabs.createHomeTab()
    const release = hold()
    const first = tabs.openFileInNewTab(textFile('a.fig'), null, '/a.fig')
    const second = tabs.openFileInNewTab(textFile('a.fig'), null, '/a.fig')
    await Promise.resolve()
    release()
    await Promise.all([first, second])
    expect(decoded).toEqual(['a.fig'])
    expect(names(tabs)).toEqual(['a *'])
  })

  it('a second open of a failing file fails with the first one\'s error', async () => {
    const { tabs, hold } = testTabs()
    tabs.createHomeTab()
    const release = hold()
    const first = tabs.openFileInNewTab(textFile('bad.fig', 'bad'), null, '/bad.fig')
    const second = tabs.openFileInNewTab(textFile('bad.fig', 'bad'), null, '/bad.fig')
    release()
    await expect(first).rejects.toThrow('invalid zip data')
    await expect(second).rejects.toThrow('invalid zip data')
  })

  it('a failed open gives back the tab it took: Home stays Home, a new tab goes, the other tabs stay', async () => {
    const { tabs } = testTabs()
    tabs.createHomeTab()
    await expect(tabs.openFileInNewTab(textFile('bad.fig', 'bad'), null, '/bad.fig')).rejects.toThrow('invalid zip data')
    expect(names(tabs)).toEqual(['Untitled (home) *'])

    await tabs.openFileInNewTab(textFile('a.fig'), null, '/a.fig')
    tabs.createHomeTab()
    await expect(tabs.openFileInNewTab(textFile('bad.fig', 'bad'), null, '/bad.fig')).rejects.toThrow('invalid zip data')
    expect(names(tabs)).toEqual(['a', 'Untitled (home) *'])
  })

  it('a path already open brings its tab forward without a new preparation', async () => {
    const { tabs, decoded } = testTabs()
    tabs.createHomeTab()
    await tabs.openFileInNewTab(textFile('a.fig'), null, '/a.fig')
    const opened = tabs.getActiveTabId()
    tabs.createTab().store.graph.addPage('work')
    const started = vi.fn()
    tabs.getTabById(opened)!.store.onPreparationEvent('preparation:started', started)
    await tabs.openFileInNewTab(textFile('a.fig'), null, '/a.fig')
    expect(tabs.getActiveTabId()).toBe(opened)
    expect(started).not.toHaveBeenCalled()
    expect(decoded).toHaveLength(1)
  })

  it('a failed open that made a tab removes it, reports decode-failed and leaves the last tab active', async () => {
    const { tabs, hold } = testTabs()
    const kept = tabs.createTab()
    kept.store.graph.addPage('edited')
    const release = hold()
    const opening = tabs.openFileInNewTab(textFile('bad.fig', 'bad'))
    await vi.waitFor(() => expect(tabs.tabCount()).toBe(2))
    const ends: string[] = []
    tabs.getActiveStore().onPreparationEvent('preparation:failed', (failure) => ends.push(`${failure.code} ${failure.message} ${failure.retryable}`))
    release()
    await expect(opening).rejects.toThrow('invalid zip data')
    expect(ends).toEqual(['decode-failed invalid zip data true'])
    expect(tabs.getTabsSnapshot().map((tab) => tab.id)).toEqual([kept.id])
    expect(tabs.getActiveTabId()).toBe(kept.id)
  })

  it.each([
    { touch: 'nothing', reused: true },
    { touch: 'an undoable edit', reused: false },
    { touch: 'a committed change outside the history', reused: false },
    { touch: 'a file source', reused: false },
    { touch: 'a cloud binding', reused: false },
    { touch: 'a room', reused: false },
  ])('an "Untitled" document with $touch is reused: $reused', async ({ touch, reused }) => {
    const { tabs } = testTabs()
    const tab = tabs.createTab()
    const { store } = tab
    if (touch === 'an undoable edit') store.undo.push({ label: 'Edit', forward: () => {}, inverse: () => {} })
    if (touch === 'a committed change outside the history') store.addPage()
    if (touch === 'a file source') store.setDocumentSource('x.fig', 'fig', null, '/x.fig')
    if (touch === 'a cloud binding') store.documentSource.storageBinding = { providerId: 's3', documentId: 'd' }
    if (touch === 'a room') store.documentSource.roomId = 'room-1'
    store.state.documentName = 'Untitled'
    await tabs.openFileInNewTab(textFile('b.fig'))
    expect(tabs.tabCount()).toBe(reused ? 1 : 2)
    expect(tabs.getActiveStore().state.documentName).toBe('b')
  })

  it.each([
    { file: 'Page.HTML', kind: 'dom-import' },
    { file: 'page.xhtml', kind: 'dom-import' },
    { file: 'doc.pen', kind: 'document-open' },
  ])('$file opens as $kind', async ({ file, kind }) => {
    const { tabs, read } = testTabs()
    tabs.createHomeTab()
    const kinds: string[] = []
    tabs.getActiveStore().onPreparationEvent('preparation:started', (state) => kinds.push(state.kind))
    await tabs.openFileInNewTab(textFile(file, 'Pen page')).catch(() => {})
    expect(kinds).toEqual([kind])
    expect(read).toEqual([file])
  })

  it.each([
    ['a.fig', 'with a canvas', true],
    ['a.fig', 'without one', false],
    ['doc.pen', 'with a canvas', true],
    ['doc.pen', 'without one', false],
  ])('%s opened into a store %s has its first page laid out once, after its fonts are in', async (name, _, canvas) => {
    const layout = new FakeLayoutAdapter()
    const layoutsAtFontLoads: number[] = []
    const fonts: FontLoader = { loadFont: async () => void layoutsAtFontLoads.push(layout.calls.length) }
    const withText = (graph: SceneGraph) => {
      graph.createNode('TEXT', graph.getPages()[0]!.id, { text: 'Title', fontFamily: 'Inter' })
      return graph
    }
    const { documents } = fakeDocuments()
    const { tabs } = testTabs([], {
      createStore: (graph) => {
        const { store } = testStore(graph, { layout, fonts })
        if (canvas) store.setCanvasKit({}, new FakeRendererInvalidation())
        return store
      },
      createHeadlessCore: (graph) => headlessEditor({ graph, skipInitialGraphSetup: true, layout, fonts }).core,
      documents: {
        ...documents,
        decodeFig: async (file, signal) => withText(await documents.decodeFig(file, signal)),
        readDocument: async (input) => {
          const read = await documents.readDocument(input)
          return { ...read, graph: withText(read.graph) }
        },
      },
    })
    void tabs.openFileInNewTab(textFile(name, 'Cover,Back'), null, `/${name}`)
    // Past the page switch: a store with a canvas then waits for its first frame, which no test canvas draws.
    await vi.waitFor(() => expect(tabs.getActiveStore().getSourceIdentity().path).toBe(`/${name}`))
    await vi.waitFor(() => expect(tabs.getActiveStore().state.preparation?.phase ?? 'done').toMatch(/^(preparing-render|done)$/))
    const first = tabs.getActiveStore().graph.getPages()[0]!.id
    expect(layout.calls.filter(([, root]) => root === first)).toHaveLength(1)
    expect(layoutsAtFontLoads).toEqual([0])
  })

  it('a .pen document is read through the registry, laid out and has no writable file', async () => {
    const { tabs } = testTabs()
    tabs.createHomeTab()
    await tabs.openFileInNewTab(textFile('doc.pen', 'Pen page'), null, '/doc.pen')
    const store = tabs.getActiveStore()
    expect(store.graph.getPages()[0]!.name).toBe('Pen page')
    expect(store.getDocumentFilePath()).toBeNull()
    expect(store.getSourceIdentity().path).toBe('/doc.pen')
    expect(store.documentSource.downloadName).toBe('doc.fig')
  })
})

describe('recovery snapshots', () => {
  const snapshot = { id: 'snap-1', documentName: 'Lost work', sceneVersion: 42, figBytes: new TextEncoder().encode('Restored') }

  it('a restored snapshot opens under its name, recovery id and scene clock', async () => {
    const { tabs } = testTabs([snapshot])
    tabs.createHomeTab()
    await tabs.restoreRecoverySnapshot('snap-1')
    const store = tabs.getActiveStore()
    expect(store.state.documentName).toBe('Lost work')
    expect(store.getRecoveryId()).toBe('snap-1')
    expect(store.state.sceneVersion).toBeGreaterThanOrEqual(42)
    expect(store.graph.getPages()[0]!.name).toBe('Restored')
  })

  it('a snapshot deleted meanwhile fails before any tab is touched', async () => {
    const { tabs } = testTabs()
    tabs.createHomeTab()
    const before = names(tabs)
    await expect(tabs.restoreRecoverySnapshot('gone')).rejects.toThrow(SNAPSHOT_GONE)
    expect(names(tabs)).toEqual(before)
  })
})

describe('unsaved work', () => {
  it.each([
    ['cancel', true, false],
    ['discard', true, true],
    ['save', true, true],
    ['save', false, false],
  ] as const)('closing a tab with unsaved changes asks; answer %s (save succeeds: %s) closes it: %s', async (answer, saves, closes) => {
    const asked: string[][] = []
    const { tabs } = testTabs([], {
      confirmUnsaved: async (names) => {
        asked.push(names)
        return answer
      },
    })
    const tab = tabs.createTab()
    tab.store.state.documentName = 'Poster'
    const save = vi.spyOn(tab.store, 'saveFigFile').mockResolvedValue(saves)
    expect(tabs.tabs.value[0]?.hasUnsavedChanges).toBe(false)
    tab.store.renamePage(tab.store.state.currentPageId, 'Edited')
    expect(tabs.tabs.value[0]?.hasUnsavedChanges).toBe(true)
    await tabs.closeTab(tab.id)
    expect(asked).toEqual([['Poster']])
    expect(save).toHaveBeenCalledTimes(answer === 'save' ? 1 : 0)
    expect(tabs.getTabById(tab.id) === undefined).toBe(closes)
  })

  it('a tab without unsaved changes closes without asking', async () => {
    const confirmUnsaved = vi.fn(async () => 'cancel' as const)
    const { tabs } = testTabs([], { confirmUnsaved })
    const tab = tabs.createTab()
    await tabs.closeTab(tab.id)
    expect(confirmUnsaved).not.toHaveBeenCalled()
    expect(tabs.getTabById(tab.id)).toBeUndefined()
  })
})
