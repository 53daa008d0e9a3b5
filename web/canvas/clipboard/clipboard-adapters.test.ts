// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it } from 'vitest'
import { clipboardPayloadReader } from '../../files/clipboard/clipboard-payload-reader'
import { testStore } from '../../model/editor/store/store-test-support'
import { installFakeHost, type FakeHost } from '../../platform/host/fake-host'
import { installFakePlugins, type FakePlugins } from '../../platform/plugins/fake-plugins'
import { pasteToReplace, runClipboardAction } from './clipboard-actions'
import { browserClipboardAdapter, desktopClipboardAdapter, type ClipboardAdapter } from './clipboard-adapters'
import type { BrowserClipboardBackend, ClipboardRead } from './browser-clipboard-backend'
import { isDesignClipboardHTML } from './design-html'
import { forgetCopy, recallCopy, rememberCopy } from './remembered-copy'

function cardStore() {
  const { store } = testStore(undefined, { clipboardPayloads: clipboardPayloadReader })
  const card = store.graph.createNode('FRAME', store.state.currentPageId, { name: 'Card', x: 10, y: 10, width: 50, height: 50 })
  store.setSelectedIds(new Set([card.id]))
  return { store, card }
}

type Store = ReturnType<typeof cardStore>['store']

/** Every layer's name on the page, depth first: a paste may land inside the selected frame. */
function layerNames(store: Store, id = store.state.currentPageId): string[] {
  return store.graph.getNode(id)!.childIds.flatMap((child) => [store.graph.getNode(child)!.name, ...layerNames(store, child)])
}

beforeEach(() => forgetCopy())

describe('design data and the remembered copy', () => {
  it.each([
    ['our own payload', '<!--(briveldesign)abc(/zavezadudove)-->', true],
    ["Figma's payload", '<span data-buffer="<!--(figma)abc(/figma)-->"></span>', true],
    ["Figma's payload escaped", '&lt;!--(figma)abc(/figma)--&gt;', true],
    ['a closing marker before the opening one', '(/figma)--> then <!--(figma)', false],
    ['the legacy payload', '<!--(vaskorel)abc(/vaskorel)-->', false],
    ['plain words', 'Card', false],
  ])('%s', (_, text, expected) => {
    expect(isDesignClipboardHTML(text)).toBe(expected)
  })

  it('is recalled without plain text, or with the plain text it was copied with only', () => {
    rememberCopy('<html>', 'Card')
    expect([recallCopy(), recallCopy('Card'), recallCopy('Other'), recallCopy('')]).toEqual(['<html>', '<html>', '', ''])
  })
})

describe('the desktop adapter', () => {
  let host: FakeHost
  let plugins: FakePlugins
  beforeEach(() => {
    host = installFakeHost(window as never)
    plugins = installFakePlugins(host)
  })
  afterEach(() => host.uninstall())

  it('copies Figma-form HTML with the names as plain text; a paste of it adds a copy', async () => {
    const { store } = cardStore()
    expect(await desktopClipboardAdapter.copy(store)).toBe(true)
    expect(plugins.clipboard.html).toContain('(figmeta)')
    expect(plugins.clipboard.text).toBe('Card')
    expect(await desktopClipboardAdapter.paste(store)).toBe(true)
    expect(layerNames(store)).toEqual(['Card', 'Card'])
  })

  it('copies nothing without a selection; after another program put text there, pastes nothing', async () => {
    const { store } = cardStore()
    store.setSelectedIds(new Set())
    expect(await desktopClipboardAdapter.copy(store)).toBe(false)
    expect(plugins.clipboard).toEqual({ text: null, html: null })
    store.setSelectedIds(new Set(store.graph.getNode(store.state.currentPageId)!.childIds))
    await desktopClipboardAdapter.copy(store)
    Object.assign(plugins.clipboard, { text: 'foreign words', html: null })
    expect(await desktopClipboardAdapter.paste(store)).toBe(false)
    expect(layerNames(store)).toEqual(['Card'])
  })
})

function fakeBackend(read: ClipboardRead): BrowserClipboardBackend & { written: { html: string; plainText: string }[] } {
  const written: { html: string; plainText: string }[] = []
  return { written, write: async (data) => (written.push(data), true), readHTML: async () => read }
}

describe('the browser adapter', () => {
  it.each([
    ['reading is denied: the remembered copy is pasted', { available: false } as const, ['Card', 'Card']],
    ['the clipboard holds other HTML: nothing is pasted', { available: true, html: '<b>hi</b>' } as const, ['Card']],
  ])('%s', async (_, read, names) => {
    const { store } = cardStore()
    const adapter = browserClipboardAdapter(fakeBackend(read))
    await adapter.copy(store)
    await adapter.paste(store)
    expect(layerNames(store)).toEqual(names)
  })
})

describe('cut and paste to replace', () => {
  it('a cut whose selection changes while it copies deletes nothing', async () => {
    const { store, card } = cardStore()
    const other = store.graph.createNode('RECTANGLE', store.state.currentPageId, { name: 'Other' })
    const slowCopy: ClipboardAdapter = {
      copy: async () => {
        store.setSelectedIds(new Set([other.id]))
        return true
      },
      paste: async () => false,
    }
    expect(await runClipboardAction(store, 'cut', null, slowCopy)).toBe(false)
    expect(store.graph.getNode(card.id)).toBeDefined()
    expect(await runClipboardAction(store, 'cut', null, browserClipboardAdapter(fakeBackend({ available: false })))).toBe(true)
    expect(layerNames(store)).toEqual(['Card'])
  })

  it('with nothing copied reports that there is no design data and changes nothing', async () => {
    const { store } = cardStore()
    expect(await pasteToReplace(store)).toBe('no-design-data')
    expect(layerNames(store)).toEqual(['Card'])
  })
})
