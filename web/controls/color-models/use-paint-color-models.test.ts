// @vitest-environment happy-dom
import { expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { fillOklchAnnotation, setFillOklchColor } from '../../model/graph/nodes/oklch-annotations'
import { mountComposable } from '../test-support/mount-composable'
import { usePaintColorModels } from './use-paint-color-models'

function filled(withRecord: boolean) {
  const { store } = testStore()
  const fill = { type: 'SOLID' as const, color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 0.5, visible: true }
  const node = store.graph.createNode('RECTANGLE', store.state.currentPageId, { fills: [fill] })
  if (withRecord) store.graph.updateNode(node.id, setFillOklchColor(node, 0, { h: 30, c: 0.2, l: 0.6, a: 1 }))
  const { result } = mountComposable(store, usePaintColorModels)
  return { store, node: () => store.graph.getNode(node.id)!, models: result }
}

it('a stored OkHCL colour shows as okhcl until another format is chosen, which keeps the record', () => {
  const { store, node, models } = filled(true)
  expect(models.getFieldFormat(node(), 0, 'fill')).toBe('okhcl')
  models.setFillFieldFormat(node(), 0, 'rgb')
  expect(models.getFieldFormat(node(), 0, 'fill')).toBe('rgb')
  expect(fillOklchAnnotation(node(), 0)?.color).toMatchObject({ h: 30, c: 0.2, l: 0.6 })
  expect(store.undo.undoStack).toEqual([])
})

it('choosing okhcl stores the current colour as a record in one step, keeping its alpha', () => {
  const { store, node, models } = filled(false)
  expect(models.getFieldFormat(node(), 0, 'fill')).toBe('rgb')
  models.setFillFieldFormat(node(), 0, 'okhcl')
  expect(models.getFillOkHCLColor(node(), 0)?.a).toBeCloseTo(0.5)
  expect(node().fills[0]?.opacity).toBeCloseTo(0.5)
  expect(store.undo.undoLabel).toBe('Update fill color model')
  models.updateFillOkHCL(node(), 0, { l: 0.3 })
  expect(models.getFillOkHCLColor(node(), 0)?.l).toBe(0.3)
  expect(store.undo.undoLabel).toBe('Change fill OkHCL')
})
