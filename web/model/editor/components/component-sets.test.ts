import { describe, expect, it, test } from 'vitest'
import type { ComponentPropertyDefinition } from '../../graph/components/component-types'
import { createInstance } from '../../graph/components/instances'
import { ReadOnlyLibraryDefinitionError } from '../../graph/components/library-guard'
import { headlessEditor } from '../test-support'
import { parseVariantName } from './variant-names'

const size: ComponentPropertyDefinition = { id: 'prop:size', name: 'Size', type: 'VARIANT', defaultValue: 'Small', variantOptions: ['Small', 'Large'] }
const color: ComponentPropertyDefinition = { id: 'prop:color', name: 'Color', type: 'VARIANT', defaultValue: 'Red', variantOptions: ['Red', 'Blue'] }
const label: ComponentPropertyDefinition = { id: 'prop:label', name: 'Label', type: 'TEXT', defaultValue: 'OK' }

/** A set of Size × Color variants laid out left to right, with a text property on the set. */
function variantSet(combinations: [string, string][] = [['Small', 'Red'], ['Large', 'Red'], ['Small', 'Blue']], setFields = {}) {
  const setup = headlessEditor()
  const { graph, page } = setup
  const set = graph.createNode('COMPONENT_SET', page.id, { componentPropertyDefinitions: [size, color, label], ...setFields })
  const variants = combinations.map(([s, c], k) => {
    const variant = graph.createNode('COMPONENT', set.id, {
      name: `Size=${s}, Color=${c}`, x: k * 100, width: 80, height: 40, componentPropertyValues: { Size: s, Color: c },
    })
    graph.createNode('TEXT', variant.id, { text: 'OK', componentPropertyReferences: [{ propertyId: label.id, field: 'TEXT' }] })
    return variant
  })
  const names = () => graph.getChildren(set.id).map((variant) => variant.name)
  const definitions = () => graph.getNode(set.id)!.componentPropertyDefinitions
  return { ...setup, set, variants, names, definitions }
}

describe('set edits keep definitions, values and names in step', () => {
  it('a value rename that would make two variants equal is refused; an allowed one renames values, options and names', () => {
    const { core, set, names, definitions } = variantSet()
    expect(core.components.renameVariantValue(set.id, size.id, 'Small', 'Large')).toBe(false)
    expect(core.undo.canUndo).toBe(false)
    expect(core.components.renameVariantValue(set.id, size.id, 'Small', ' Medium ')).toBe(true)
    expect(names()).toEqual(['Size=Medium, Color=Red', 'Size=Large, Color=Red', 'Size=Medium, Color=Blue'])
    expect(definitions()[0]).toMatchObject({ variantOptions: ['Medium', 'Large'], defaultValue: 'Medium' })
  })

  it('adding State with default Default gives every variant that value and name part', () => {
    const { core, graph, set, variants, names, definitions } = variantSet()
    const id = core.components.addPropertyDefinition(set.id, ' State ', 'VARIANT', 'Default')!
    expect(definitions().at(-1)).toEqual({ id, name: 'State', type: 'VARIANT', defaultValue: 'Default', variantOptions: ['Default'] })
    expect(names()[0]).toBe('Size=Small, Color=Red, State=Default')
    expect(graph.getNode(variants[2]!.id)!.componentPropertyValues.State).toBe('Default')
    expect(core.components.addPropertyDefinition(set.id, 'State')).toBeUndefined()
  })

  it('removing a variant property and undoing it restores definitions, values and names exactly', () => {
    const { core, graph, set, variants, names, definitions } = variantSet()
    const before = { definitions: structuredClone(definitions()), names: names(), values: { ...graph.getNode(variants[0]!.id)!.componentPropertyValues } }
    expect(core.components.removePropertyDefinition(set.id, color.id)).toBe(true)
    expect(names()).toEqual(['Size=Small', 'Size=Large', 'Size=Small'])
    expect(core.components.validateComponentSet(set.id)).toEqual([
      { kind: 'duplicate-combination', values: { Size: 'Small' }, componentIds: [variants[0]!.id, variants[2]!.id] },
    ])
    core.undo.undo()
    expect({ definitions: definitions(), names: names(), values: { ...graph.getNode(variants[0]!.id)!.componentPropertyValues } }).toEqual(before)
  })

  it('renaming a property moves the values; reordering to the present order records nothing', () => {
    const { core, set, names } = variantSet()
    expect(core.components.renamePropertyDefinition(set.id, size.id, 'Color')).toBe(false)
    expect(core.components.reorderPropertyDefinitions(set.id, [size.id, color.id, label.id])).toBe(true)
    expect(core.components.reorderPropertyDefinitions(set.id, [size.id, color.id])).toBe(false)
    expect(core.undo.canUndo).toBe(false)
    expect(core.components.renamePropertyDefinition(set.id, size.id, 'Scale')).toBe(true)
    expect(core.components.reorderPropertyDefinitions(set.id, [color.id, size.id, label.id])).toBe(true)
    expect(names()[1]).toBe('Color=Red, Scale=Large')
    expect(core.undo.undoLabel).toBe('Reorder properties')
  })

  it('setting a value that another variant has with the same others is a conflict; an unused option then leaves', () => {
    const { core, set, variants, names, definitions } = variantSet()
    expect(core.components.setVariantPropertyValue(variants[2]!.id, color.id, 'Red')).toEqual({
      kind: 'conflict', componentIds: [variants[2]!.id, variants[0]!.id],
    })
    expect(core.components.setVariantPropertyValue(variants[2]!.id, color.id, 'Blue')).toEqual({ kind: 'unchanged' })
    expect(core.components.setVariantPropertyValue(variants[2]!.id, color.id, ' ')).toEqual({ kind: 'invalid' })
    expect(core.components.setVariantPropertyValue(variants[0]!.id, color.id, 'Green')).toEqual({ kind: 'changed' })
    expect(core.components.setVariantPropertyValue(variants[1]!.id, color.id, 'Green')).toEqual({ kind: 'changed' })
    expect(definitions()[1]).toMatchObject({ variantOptions: ['Blue', 'Green'], defaultValue: 'Blue' })
    expect(names()[1]).toBe('Size=Large, Color=Green')
    expect(core.undo.undoLabel).toBe('Change Color')
    expect(core.components.getComponentSetPropertyDefs(set.id)).toEqual(definitions())
  })

  it('reorders options, the first becoming the default', () => {
    const { core, set, definitions } = variantSet()
    expect(core.components.reorderVariantValues(set.id, size.id, ['Large'])).toBe(false)
    expect(core.components.reorderVariantValues(set.id, size.id, ['Large', 'Small'])).toBe(true)
    expect(definitions()[0]).toMatchObject({ variantOptions: ['Large', 'Small'], defaultValue: 'Large' })
    core.undo.undo()
    expect(definitions()[0]).toEqual(size)
  })

  it('an edit of a set from a read-only library throws before anything changes', () => {
    const readOnly = { identity: { libraryId: 'lib-1', assetKey: 'button', revisionId: 'r1' }, sourceNodeId: null, readOnly: true }
    const { core, set, variants, names } = variantSet(undefined, { librarySource: readOnly })
    expect(() => core.components.renameVariantValue(set.id, size.id, 'Small', 'Tiny')).toThrow(ReadOnlyLibraryDefinitionError)
    expect(() => core.components.removeVariant(variants[0]!.id)).toThrow(ReadOnlyLibraryDefinitionError)
    expect(names()[0]).toBe('Size=Small, Color=Red')
    expect(core.undo.canUndo).toBe(false)
  })
})

describe('variants', () => {
  it('removing a variant and undoing puts it back at its former index; the last one stays', () => {
    const { core, graph, set, variants } = variantSet()
    const order = [...graph.getNode(set.id)!.childIds]
    expect(core.components.removeVariant(variants[1]!.id)).toBe(true)
    expect(graph.getNode(set.id)!.childIds).toEqual([variants[0]!.id, variants[2]!.id])
    expect([...core.state.selectedIds]).toEqual([set.id])
    core.undo.undo()
    expect(graph.getNode(set.id)!.childIds).toEqual(order)
    core.components.removeVariant(variants[0]!.id)
    core.components.removeVariant(variants[1]!.id)
    expect(core.components.removeVariant(variants[2]!.id)).toBe(false)
  })

  it('adding a variant copies the default one beside it; undo removes the copy', () => {
    const { core, graph, set, variants } = variantSet([['Small', 'Red'], ['Large', 'Red']])
    graph.updateNode(variants[0]!.id, { y: 50 })
    expect(core.components.getDefaultVariantForComponentSet(set.id)?.id).toBe(variants[1]!.id)
    const id = core.components.addVariant(set.id)!
    expect(graph.getNode(id)).toMatchObject({ name: 'Size=Large, Color=Red', x: 100 + 80 + 40, y: 0, parentId: set.id })
    expect(core.components.getComponentSetVariantConflicts(set.id)).toEqual([
      { values: { Size: 'Large', Color: 'Red' }, componentIds: [variants[1]!.id, id] },
    ])
    core.undo.undo()
    expect(graph.getNode(id)).toBeUndefined()
    expect([...core.state.selectedIds]).toEqual([variants[1]!.id])
    core.undo.redo()
    expect(graph.getNode(set.id)!.childIds.at(-1)).toBe(id)
  })

  it('an instance switches to the variant with the requested values, keeping its text; a missing combination is unavailable', () => {
    const { core, graph, page, variants } = variantSet()
    const instance = createInstance(graph, variants[0]!.id, page.id)!
    core.components.setInstanceComponentProperty(instance.id, label.id, 'Send')
    const before = { childIds: [...graph.getNode(instance.id)!.childIds] }

    expect(core.components.switchInstanceVariant(instance.id, 'Color', 'Green')).toEqual({
      kind: 'unavailable', requested: expect.objectContaining({ Size: 'Small', Color: 'Green' }),
    })
    expect(core.components.getVariantOptionAvailability(instance.id, 'Size')).toEqual([
      { value: 'Small', available: true }, { value: 'Large', available: true },
    ])
    core.components.setInstanceComponentProperty(instance.id, color.id, 'Blue')
    expect(graph.getNode(instance.id)!.componentId).toBe(variants[2]!.id)
    expect(core.undo.undoLabel).toBe('Switch variant')
    expect(graph.getChildren(instance.id).map((child) => child.text)).toEqual(['Send'])
    expect(core.components.getVariantOptionAvailability(instance.id, 'Size')).toEqual([
      { value: 'Small', available: true }, { value: 'Large', available: false },
    ])
    expect(core.components.switchInstanceVariant(instance.id, 'Color', 'Blue')).toEqual({ kind: 'unchanged', componentId: variants[2]!.id })
    expect(core.components.switchInstanceVariant(variants[0]!.id, 'Color', 'Blue')).toEqual({ kind: 'invalid' })

    core.undo.undo()
    expect(graph.getNode(instance.id)).toMatchObject({ componentId: variants[0]!.id, childIds: before.childIds })
    expect(graph.getChildren(instance.id).map((child) => child.text)).toEqual(['Send'])
  })

  it('finds variants and lists the options in use and the gaps', () => {
    const { core, graph, set, variants } = variantSet()
    graph.updateNode(variants[2]!.id, { componentPropertyValues: { Size: 'Small', Color: ' ' } })
    expect(core.components.findVariantByValues(set.id, { Size: 'Large' })?.id).toBe(variants[1]!.id)
    expect(core.components.collectVariantOptions(set.id)).toEqual(new Map([['Size', new Set(['Small', 'Large'])], ['Color', new Set(['Red'])]]))
    expect(core.components.validateComponentSet(set.id)).toEqual([
      { kind: 'missing-value', propertyId: color.id, propertyName: 'Color', componentIds: [variants[2]!.id] },
    ])
  })

  test.each([
    ['Size = Large, State=Hover, broken', { Size: 'Large', State: 'Hover' }],
    ['a=b=c', { a: 'b=c' }],
    ['', {}],
  ])('parseVariantName(%j)', (name, values) => {
    expect({ ...parseVariantName(name) }).toEqual(values)
  })
})

it('the default variant is the top-left one', () => {
  const { core, graph, set, variants } = variantSet()
  const at = [[0, 100], [200, 0], [100, 0]]
  variants.forEach((variant, k) => graph.updateNode(variant.id, { x: at[k]![0], y: at[k]![1] }))
  expect(core.components.getDefaultVariantForComponentSet(set.id)?.id).toBe(variants[2]!.id)
})
