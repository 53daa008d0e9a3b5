// @vitest-environment happy-dom
import { afterEach, expect, it, vi } from 'vitest'
import { effectScope, nextTick, shallowRef } from 'vue'
import { testStore } from '../../model/editor/store/store-test-support'
import { HOST_BRIDGE_KEY } from '../../platform/host/host'
import { preferences, setSnappingPreferences } from '../../platform/settings/preferences'
import { installShellMenuHandlers, installWorkspaceMenuHandlers } from './menu-dispatchers'

const flush = async () => {
  await nextTick()
  await nextTick()
}

function fakeHost() {
  const listeners = new Set<(payload: unknown) => void>()
  const checks = new Map<string, boolean>()
  const calls: string[] = []
  window[HOST_BRIDGE_KEY] = {
    invoke: async (command, args) => {
      calls.push(command)
      if (command === 'set_native_menu_checked') checks.set(String(args?.id), Boolean(args?.checked))
      return null
    },
    listen: (_event, handler) => {
      listeners.add(handler)
      return () => listeners.delete(handler)
    },
  }
  return { checks, calls, emit: (id: string) => listeners.forEach((listener) => listener(id)) }
}

function setup() {
  const host = fakeHost()
  const tabs = [testStore().store, testStore().store]
  const active = shallowRef(tabs[0]!)
  const documents = {
    activeStore: () => active.value,
    stores: () => tabs,
    createTab: vi.fn<() => void>(),
    openFile: vi.fn<() => void>(),
    closeActiveTab: vi.fn<() => void>(),
  }
  const scope = effectScope()
  scope.run(() => {
    installShellMenuHandlers(documents)
    installWorkspaceMenuHandlers(documents)
  })
  return { host, tabs, documents, scope, activate: (k: number) => (active.value = tabs[k]!) }
}

let stop = () => {}
afterEach(() => {
  stop()
  delete window[HOST_BRIDGE_KEY]
  localStorage.clear()
  setSnappingPreferences({ geometry: true, objects: true, pixelGrid: true })
})

it('sends all nine check marks truthfully at start, after a change, after a menu event and on a tab switch', async () => {
  const { host, tabs, scope, activate } = setup()
  stop = () => scope.stop()
  await flush()
  expect(Object.fromEntries(host.checks)).toEqual({
    autosave: false,
    'view-rulers': true,
    'view-multiplayer-cursors': true,
    'theme-light': false,
    'theme-dark': true,
    'theme-auto': false,
    'snap-geometry': true,
    'snap-objects': true,
    'snap-pixel-grid': true,
  })
  host.emit('autosave')
  host.emit('snap-pixel-grid')
  host.emit('theme-light')
  await flush()
  expect(tabs[0]!.state.autosaveEnabled).toBe(true)
  expect(preferences.value.editing.snapping.pixelGrid).toBe(false)
  expect(tabs.map((tab) => tab.state.snappingPreferences.pixelGrid)).toEqual([false, false])
  expect([host.checks.get('autosave'), host.checks.get('snap-pixel-grid'), host.checks.get('theme-light'), host.checks.get('theme-dark')]).toEqual([true, false, true, false])
  // A ticked item activated again unticks itself natively; the page ticks it back.
  host.checks.set('theme-light', false)
  host.emit('theme-light')
  await flush()
  expect(host.checks.get('theme-light')).toBe(true)
  tabs[1]!.state.showRulers = false
  activate(1)
  await flush()
  expect([host.checks.get('autosave'), host.checks.get('view-rulers')]).toEqual([false, false])
  host.emit('view-rulers')
  await flush()
  expect([tabs[1]!.state.showRulers, host.checks.get('view-rulers')]).toEqual([true, true])
})

it('routes commands through the registry, tab ids to the tabs, and ignores unknown ids', async () => {
  const { host, tabs, documents, scope } = setup()
  stop = () => scope.stop()
  const store = tabs[0]!
  const id = store.graph.createNode('RECTANGLE', store.state.currentPageId, { width: 10, height: 10 }).id
  host.emit('edit.undo')
  expect(store.graph.getNode(id)).toBeDefined()
  store.setSelectedIds(new Set([id]))
  host.emit('selection.delete')
  expect(store.graph.getNode(id)).toBeUndefined()
  host.emit('edit.undo')
  expect(store.graph.getNode(id)).toBeDefined()
  host.emit('new')
  host.emit('dev-tools')
  expect(documents.createTab).toHaveBeenCalledTimes(1)
})

it('Bold, italic and underline on several text nodes are one undo step each', () => {
  const { host, tabs, scope } = setup()
  stop = () => scope.stop()
  const store = tabs[0]!
  const ids = [400, 700].map((fontWeight) => store.graph.createNode('TEXT', store.state.currentPageId, { fontWeight, text: 'a' }).id)
  store.setSelectedIds(new Set(ids))
  host.emit('text.bold')
  host.emit('text.italic')
  host.emit('text.underline')
  expect(ids.map((id) => store.graph.getNode(id))).toMatchObject([
    { fontWeight: 700, italic: true, textDecoration: 'UNDERLINE' },
    { fontWeight: 700, italic: true, textDecoration: 'UNDERLINE' },
  ])
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Format text', 'Format text', 'Format text'])
  store.undoAction()
  expect(ids.map((id) => store.graph.getNode(id)?.textDecoration)).toEqual(['NONE', 'NONE'])
})
