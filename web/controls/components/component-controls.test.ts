// @vitest-environment happy-dom
import { describe, expect, test } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import type { ComponentPropertyDefinition } from '../../model/graph/components/component-types'
import { createInstance } from '../../model/graph/components/instances'
import { MIXED } from '../selection/mixed'
import { mountComposable } from '../test-support/mount-composable'
import { useInstancePropertyControls } from './use-instance-property-controls'
import { useVariantSetControls } from './use-variant-set-controls'

const size: ComponentPropertyDefinition = { id: 'prop:size', name: 'Size', type: 'VARIANT', defaultValue: 'Small', variantOptions: ['Small', 'Large'] }
const label: ComponentPropertyDefinition = { id: 'prop:label', name: 'Label', type: 'TEXT', defaultValue: 'OK' }
const icon: ComponentPropertyDefinition = { id: 'prop:icon', name: 'Icon', type: 'INSTANCE_SWAP', defaultValue: '', preferredValues: ['key:star'] }

function variantSet() {
  const { store } = testStore()
  const page = store.state.currentPageId
  const set = store.graph.createNode('COMPONENT_SET', page, { componentPropertyDefinitions: [size] })
  const variants = ['Small', 'Large'].map((value, k) =>
    store.graph.createNode('COMPONENT', set.id, { name: `Size=${value}`, x: k * 100, width: 80, componentPropertyValues: { Size: value } }),
  )
  return { store, set, variants, controls: mountComposable(store, useVariantSetControls).result }
}

describe('useVariantSetControls', () => {
  test('a selected variant is duplicated itself; the set alone duplicates its default variant', () => {
    const { store, set, variants, controls } = variantSet()
    store.setSelectedIds(new Set([variants[1]!.id]))
    expect(controls.definitions.value).toEqual([{ id: size.id, name: 'Size', values: ['Small', 'Large'] }])
    const copy = controls.duplicateVariant()!
    expect(store.graph.getNode(copy)?.componentPropertyValues).toEqual({ Size: 'Large' })

    store.setSelectedIds(new Set([set.id]))
    const fromSet = controls.duplicateVariant()!
    expect(store.graph.getNode(fromSet)?.componentPropertyValues).toEqual({ Size: 'Small' })
    store.setSelectedIds(new Set([set.id]))
    expect(controls.setVariantValue(size.id, 'Large')).toEqual({ kind: 'invalid' })
    expect(controls.removeVariant()).toBe(false)
  })

  test('without a set in the selection it is inactive and does nothing', () => {
    const { store, controls } = variantSet()
    store.setSelectedIds(new Set())
    expect([controls.active.value, controls.definitions.value, controls.addVariant(), controls.renameProperty(size.id, 'X')]).toEqual([false, [], undefined, false])
  })
})

function instances(definitionsB: ComponentPropertyDefinition[]) {
  const { store } = testStore()
  const page = store.state.currentPageId
  const a = store.graph.createNode('COMPONENT', page, { name: 'A', componentPropertyDefinitions: [label, icon] })
  const b = store.graph.createNode('COMPONENT', page, { name: 'B', componentPropertyDefinitions: definitionsB })
  store.graph.createNode('COMPONENT', page, { name: 'Zeta' })
  store.graph.createNode('COMPONENT', page, { name: 'Star', componentKey: 'key:star' })
  const ids = [a, b].map((component) => createInstance(store.graph, component.id, page)!.id)
  store.setSelectedIds(new Set(ids))
  return { store, ids, controls: mountComposable(store, useInstancePropertyControls).result }
}

describe('useInstancePropertyControls', () => {
  test('instances of different components with the same definitions share controls; one change of both is one step', () => {
    const { store, ids, controls } = instances([label, { ...icon, name: 'Glyph' }])
    expect(controls.active.value).toBe(true)
    expect(controls.controls.value.map((control) => [control.name, control.value])).toEqual([['Label', 'OK'], ['Icon', '']])
    const options = controls.controls.value[1]!.options.map((option) => option.label)
    expect(options.slice(0, 2)).toEqual(['Star', 'A'])
    expect(options.at(-1)).toBe('Zeta')

    const before = store.undo.undoStack.length
    controls.setValue(label.id, 'Go')
    expect(store.undo.undoStack.map((entry) => entry.label).slice(before)).toEqual(['Change Label'])
    expect(controls.controls.value[0]!.value).toBe('Go')
    store.updateNode(ids[1]!, { componentPropertyAssignments: { [label.id]: 'Stop' } })
    store.requestRender()
    expect(controls.controls.value[0]!.value).toBe(MIXED)
  })

  test('different definition lists make the controls inactive', () => {
    const { controls } = instances([label])
    expect([controls.active.value, controls.controls.value]).toEqual([false, []])
  })

  test('a swap value that names no component of the document is shown as a missing option', () => {
    const { store, ids, controls } = instances([label, icon])
    for (const id of ids) store.updateNode(id, { componentPropertyAssignments: { [icon.id]: 'lib:gone' } })
    store.requestRender()
    expect(controls.controls.value[1]!.options.at(-1)).toEqual({ value: 'lib:gone', label: 'lib:gone', missing: true })
  })
})
