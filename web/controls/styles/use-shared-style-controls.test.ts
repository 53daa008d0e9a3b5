// @vitest-environment happy-dom
import { expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { mountComposable } from '../test-support/mount-composable'
import { useSharedStyleControls } from './use-shared-style-controls'

const solid = (r: number, opacity = 1) => ({ type: 'SOLID' as const, color: { r, g: 0, b: 0, a: 1 }, opacity, visible: true })
const stroke = { color: { r: 0, g: 0, b: 1, a: 1 }, weight: 3, opacity: 1, visible: true, align: 'INSIDE' as const }

function styled() {
  const { store } = testStore()
  const page = store.state.currentPageId
  const style = store.graph.createNode('RECTANGLE', page, { name: 'Brand', sharedStyleType: 'FILL', fills: [solid(1, 0.5), solid(0.5)] })
  store.graph.updateNode(style.id, { source: { ...style.source, id: 'S:1' } })
  const a = store.graph.createNode('RECTANGLE', page, { strokes: [stroke] }).id
  const b = store.graph.createNode('RECTANGLE', page, {}).id
  store.setSelectedIds(new Set([a, b]))
  return { store, a, b }
}

it('a paint style applied as a stroke style makes strokes from its solid fills, in one step', () => {
  const { store, a, b } = styled()
  const { result: styles } = mountComposable(store, () => useSharedStyleControls('stroke'))
  expect(styles.styles.value.map((entry) => entry.name)).toEqual(['Brand'])
  styles.bind('S:1')
  expect(store.graph.getNode(a)).toMatchObject({
    strokeStyleId: 'S:1',
    strokes: [
      { weight: 3, align: 'INSIDE', color: { r: 1 }, opacity: 0.5 },
      { weight: 3, align: 'INSIDE', color: { r: 0.5 }, opacity: 1 },
    ],
  })
  expect(store.graph.getNode(b)?.strokes[0]).toMatchObject({ weight: 1, align: 'CENTER', color: { r: 1 } })
  expect(styles.styleId.value).toBe('S:1')
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Apply stroke style'])
  styles.unbind()
  expect(store.graph.getNode(a)?.strokeStyleId).toBeNull()
  expect(store.undo.undoLabel).toBe('Detach stroke style')
})

it('a text style does nothing on shapes, and an unknown style nowhere', () => {
  const { store } = styled()
  const { result: text } = mountComposable(store, () => useSharedStyleControls('text'))
  const { result: fill } = mountComposable(store, () => useSharedStyleControls('fill'))
  expect(text.active.value).toBe(false)
  text.unbind()
  fill.bind('S:unknown')
  expect(store.undo.undoStack).toEqual([])
})
