// @vitest-environment happy-dom
import { expect, it, vi } from 'vitest'
import { mountComposable } from '../../controls/test-support/mount-composable'
import { testStore } from '../../model/editor/store/store-test-support'
import { searchPalette } from './palette-search'
import { useAppCommands } from './use-app-commands'
import { settingsDialog } from '../settings/settings-dialog-state'

function palette() {
  const { store } = testStore()
  const documents = { createTab: vi.fn<() => void>(), openFile: vi.fn<() => void>(), closeActiveTab: vi.fn<() => void>() }
  const { result } = mountComposable(store, () => useAppCommands(documents, () => [store]))
  return { store, documents, ...result }
}

it('unfiltered shows the first twelve entries, all of them File entries', () => {
  const { commandGroups } = palette()
  const shown = searchPalette(commandGroups.value, '')
  expect(shown.map((group) => group.label)).toEqual(['File'])
  expect(shown[0]!.items.map((item) => item.id)).toEqual([
    'new', 'open', 'open-storage-workspace', 'import-design-tokens', 'save', 'save-as',
    'export-selection', 'export-png', 'export-svg', 'export-pptx', 'export-fig', 'autosave',
  ])
})

it('png finds Export selection as PNG first, which exports only with a selection', () => {
  const { store, commandGroups } = palette()
  const first = searchPalette(commandGroups.value, 'png')[0]!.items[0]!
  expect(first.label).toBe('Export selection as PNG')
  const exportSelection = vi.spyOn(store, 'exportSelection').mockResolvedValue()
  first.onSelect?.()
  expect(exportSelection).not.toHaveBeenCalled()
  store.setSelectedIds(new Set([store.graph.createNode('RECTANGLE', store.state.currentPageId, {}).id]))
  first.onSelect?.()
  expect(exportSelection).toHaveBeenCalledWith(1, 'png')
})

it('a check entry toggles, commands follow enablement, and unbuilt features are disabled', () => {
  const { store, commandGroups, topMenus } = palette()
  const item = (id: string) => commandGroups.value.flatMap((group) => group.items).find((entry) => entry.id === id)!
  item('autosave').onSelect?.()
  expect(store.state.autosaveEnabled).toBe(true)
  expect(item('selection.group').disabled).toBe(true)
  item('settings').onSelect?.()
  expect(settingsDialog.open).toBe(true)
  const view = topMenus.value.find((group) => group.title === 'View')!
  expect(view.items.find((entry) => entry.label === 'Language')?.sub).toHaveLength(9)
  expect(view.items.some((entry) => entry.menuId === 'open-recent' || entry.menuId === 'dev-tools')).toBe(false)
  const object = () => topMenus.value.find((group) => group.title === 'Object')!.items
  expect(object().some((entry) => entry.label === 'Move to page')).toBe(false)
  store.addPage('Second')
  expect(object().some((entry) => entry.label === 'Move to page')).toBe(true)
})
