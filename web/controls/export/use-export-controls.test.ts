// @vitest-environment happy-dom
import { expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { mountComposable } from '../test-support/mount-composable'
import { formatSupportsScale, useExportControls } from './use-export-controls'

const png = (scale: number) => ({ scale, format: 'png' as const })
const other = { pluginId: 'someone', key: 'x', value: '1' }

function twoNodes() {
  const { store } = testStore()
  const page = store.state.currentPageId
  const a = store.graph.createNode('FRAME', page, { exportSettings: [png(1)], pluginData: [other] }).id
  const b = store.graph.createNode('FRAME', page, { exportSettings: [png(1), png(2)] }).id
  store.setSelectedIds(new Set([a, b]))
  const { result } = mountComposable(store, useExportControls)
  const node = (id: string) => store.graph.getNode(id)!
  const stored = (id: string) => node(id).pluginData.filter((entry) => entry.key === 'exportSettings').map((entry) => JSON.parse(entry.value))
  return { store, a, b, controls: result, node, stored }
}

it('a mixed selection adds to each list and keeps the plugin data in step, in one step', () => {
  const { store, a, b, controls, node, stored } = twoNodes()
  expect(controls.mixed.value).toBe(true)
  expect(controls.activeName.value).toBe('2 layers')
  controls.addSetting()
  expect(node(a).exportSettings).toEqual([png(1), png(2)])
  expect(node(b).exportSettings).toEqual([png(1), png(2), png(4)])
  expect(stored(a)).toEqual([[png(1), png(2)]])
  expect(node(a).pluginData[0]).toEqual(other)
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Add export setting'])

  controls.removeSetting(1)
  controls.removeSetting(0)
  expect(node(a).exportSettings).toEqual([])
  expect(stored(a)).toEqual([])
  expect(node(a).pluginData).toEqual([other])
  expect(stored(b)).toEqual([[png(4)]])

  store.undo.undo()
  store.undo.undo()
  expect(stored(a)).toEqual([[png(1), png(2)]])
})

it('scales are clamped, and a setting after 1024x is 1024x again', () => {
  const { a, controls, node } = twoNodes()
  controls.updateScale(0, 5000)
  expect(node(a).exportSettings[0]).toEqual(png(1024))
  controls.removeSetting(1)
  controls.addSetting()
  expect(node(a).exportSettings).toEqual([png(1024), png(1024)])
})

it('with nothing selected the page is the target', () => {
  const { store, controls } = twoNodes()
  store.setSelectedIds(new Set())
  expect(controls.activeTarget.value).toBe('page')
  expect(controls.targetIds.value).toEqual([store.state.currentPageId])
  expect(controls.activeName.value).toBe(store.graph.getNode(store.state.currentPageId)?.name)
})

it.each([
  ['png', true],
  ['webp', true],
  ['svg', false],
  ['tiff', false],
])('%s offers a scale: %s', (format, expected) => {
  expect(formatSupportsScale(format)).toBe(expected)
})
