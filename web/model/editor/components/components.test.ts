import { describe, expect, it, test } from 'vitest'
import type { ComponentPropertyDefinition } from '../../graph/components/component-types'
import { createInstance, markOverriddenFields } from '../../graph/components/instances'
import { getOverride } from '../../graph/components/instance-overrides'
import { absoluteBounds } from '../../graph/tree/transform'
import type { SceneNodeType } from '../../graph/nodes/node-types'
import { headlessEditor } from '../test-support'

const nextMicrotask = () => new Promise<void>((resolve) => queueMicrotask(resolve))

describe('creating components', () => {
  test.each<[SceneNodeType, string, number]>([
    ['RECTANGLE', 'wrapped in a new component', 1],
    ['FRAME', 'turned into the component itself', 1],
    ['COMPONENT', 'left alone', 0],
  ])('one selected %s is %s', (type, _what, entries) => {
    const { core, graph, page } = headlessEditor()
    const node = graph.createNode(type, page.id, { name: 'Node', x: 5, y: 5, width: 10, height: 10 })
    core.setSelectedIds(new Set([node.id]))
    core.components.createComponentFromSelection()
    expect(core.undo.undoStack).toHaveLength(entries)
    const [selected] = core.state.selectedIds
    if (type === 'RECTANGLE') {
      expect(graph.getNode(selected!)).toMatchObject({ type: 'COMPONENT', name: 'Component', childIds: [node.id] })
    } else {
      expect(selected).toBe(node.id)
      expect(graph.getNode(node.id)!.type).toBe('COMPONENT')
    }
    core.undo.undo()
    expect(graph.getNode(node.id)).toMatchObject({ type, parentId: page.id })
  })

  it('a set from Button/Primary/Large and Button/Secondary/Small gets Variant and Property 2; one undo restores the names', () => {
    const { core, graph, page } = headlessEditor()
    const a = graph.createNode('COMPONENT', page.id, { name: 'Button/Primary/Large', width: 10, height: 10 })
    const b = graph.createNode('COMPONENT', page.id, { name: 'Button/Secondary/Small', x: 20, width: 10, height: 10 })
    core.setSelectedIds(new Set([a.id, b.id]))
    core.components.createComponentSetFromComponents()
    const set = graph.getNode(graph.getNode(a.id)!.parentId!)!
    expect(set).toMatchObject({ type: 'COMPONENT_SET', name: 'Button' })
    const summary = set.componentPropertyDefinitions.map((d) => [d.name, d.type, d.variantOptions, d.defaultValue, /^prop:[0-9a-f]{16}$/.test(d.id)])
    expect(summary).toEqual([
      ['Variant', 'VARIANT', ['Primary', 'Secondary'], 'Primary', true],
      ['Property 2', 'VARIANT', ['Large', 'Small'], 'Large', true],
    ])
    expect([graph.getNode(a.id)!.name, graph.getNode(b.id)!.name]).toEqual(['Primary, Large', 'Secondary, Small'])
    expect({ ...graph.getNode(b.id)!.componentPropertyValues }).toEqual({ Variant: 'Secondary', 'Property 2': 'Small' })
    expect(core.undo.undoStack).toHaveLength(1)
    expect(core.undo.undoLabel).toBe('Create component set')
    const definitions = set.componentPropertyDefinitions

    core.undo.undo()
    expect(graph.getNode(set.id)).toBeUndefined()
    expect(graph.getNode(a.id)).toMatchObject({ name: 'Button/Primary/Large', parentId: page.id })
    expect({ ...graph.getNode(a.id)!.componentPropertyValues }).toEqual({})
    core.undo.redo()
    expect(graph.getNode(set.id)!.componentPropertyDefinitions).toEqual(definitions)
    expect(graph.getNode(a.id)).toMatchObject({ name: 'Primary, Large', parentId: set.id })
  })

  it('names without a common structure make a set without properties; a non-component selection makes none', () => {
    const { core, graph, page } = headlessEditor()
    const a = graph.createNode('COMPONENT', page.id, { name: 'Button/Primary' })
    const b = graph.createNode('COMPONENT', page.id, { name: 'Card' })
    const r = graph.createNode('RECTANGLE', page.id)
    core.setSelectedIds(new Set([a.id, r.id]))
    core.components.createComponentSetFromComponents()
    expect(core.undo.canUndo).toBe(false)
    core.setSelectedIds(new Set([a.id, b.id]))
    core.components.createComponentSetFromComponents()
    const set = graph.getNode(graph.getNode(a.id)!.parentId!)!
    expect(set).toMatchObject({ type: 'COMPONENT_SET', name: 'Button', componentPropertyDefinitions: [] })
    expect(graph.getNode(b.id)!.name).toBe('Card')
  })
})

describe('instances', () => {
  it('lands 40 px right of its component, top-aligned, also inside a moved frame; undo and redo keep its id', () => {
    const { core, graph, page } = headlessEditor()
    const frame = graph.createNode('FRAME', page.id, { x: 100, y: 50, width: 400, height: 400 })
    const component = graph.createNode('COMPONENT', frame.id, { x: 10, y: 20, width: 30, height: 40, rotation: 90 })
    graph.createNode('RECTANGLE', component.id, { width: 30, height: 40 })
    const id = core.components.createInstanceFromComponent(component.id)!
    const box = absoluteBounds(graph.getNode(component.id)!, graph)
    const placed = absoluteBounds(graph.getNode(id)!, graph)
    expect(placed.x).toBeCloseTo(box.x + box.width + 40)
    expect(placed.y).toBeCloseTo(box.y)
    expect([...core.state.selectedIds]).toEqual([id])
    expect(core.components.createInstanceFromComponent(frame.id)).toBeNull()

    const childIds = [...graph.getNode(id)!.childIds]
    core.undo.undo()
    expect(graph.getNode(id)).toBeUndefined()
    core.undo.redo()
    expect(graph.getNode(id)).toMatchObject({ type: 'INSTANCE', componentId: component.id, childIds })
  })

  it('detach raises the scene clock; after undo the instance has its overrides and follows its component again', async () => {
    const { core, graph, page } = headlessEditor()
    const component = graph.createNode('COMPONENT', page.id, { width: 50, height: 50 })
    const rect = graph.createNode('RECTANGLE', component.id, { opacity: 1 })
    const instance = createInstance(graph, component.id, page.id)!
    const copy = graph.getChildren(instance.id)[0]!
    graph.updateNode(copy.id, { name: 'Mine' })
    markOverriddenFields(graph, copy.id, ['name'])
    await nextMicrotask()

    core.setSelectedIds(new Set([instance.id]))
    const { sceneVersion } = core.state
    const renders: number[] = []
    core.onEditorEvent('render:requested', ({ sceneVersion: version }) => renders.push(version))
    core.components.detachInstance()
    expect(core.state.sceneVersion).toBeGreaterThan(sceneVersion)
    expect(renders.length).toBeGreaterThan(0)
    expect(graph.getNode(instance.id)).toMatchObject({ type: 'FRAME', componentId: null })
    core.updateNodeWithUndo(rect.id, { opacity: 0.5 })
    await nextMicrotask()
    expect(graph.getNode(copy.id)!.opacity).toBe(1)

    core.undo.undo()
    core.undo.undo()
    const back = graph.getNode(instance.id)!
    expect(back).toMatchObject({ type: 'INSTANCE', componentId: component.id })
    expect(getOverride(back.instanceOverrides, instance.id, copy.id, 'name')).toBe(true)
    core.updateNodeWithUndo(rect.id, { opacity: 0.25 })
    await nextMicrotask()
    expect(graph.getNode(copy.id)).toMatchObject({ opacity: 0.25, name: 'Mine' })
  })

  it('going to the main component on another page switches there, selects and centres it', async () => {
    const { core, graph, page } = headlessEditor({ getViewportSize: () => ({ width: 800, height: 600 }) })
    const other = graph.addPage('Components')
    const component = graph.createNode('COMPONENT', other.id, { x: 100, y: 200, width: 50, height: 40 })
    const instance = createInstance(graph, component.id, page.id)!
    core.setSelectedIds(new Set([instance.id]))
    await core.components.goToMainComponent()
    expect(core.state.currentPageId).toBe(other.id)
    expect([...core.state.selectedIds]).toEqual([component.id])
    expect([core.state.panX, core.state.panY]).toEqual([400 - 125 * core.state.zoom, 300 - 220 * core.state.zoom])
  })
})

describe('instance properties', () => {
  const label: ComponentPropertyDefinition = { id: 'prop:label', name: 'Label', type: 'TEXT', defaultValue: 'OK' }

  function button() {
    const setup = headlessEditor()
    const { graph, page } = setup
    const component = graph.createNode('COMPONENT', page.id, { componentPropertyDefinitions: [label] })
    for (const name of ['Front', 'Shadow']) {
      graph.createNode('TEXT', component.id, { name, text: 'OK', componentPropertyReferences: [{ propertyId: label.id, field: 'TEXT' }] })
    }
    const instance = createInstance(graph, component.id, page.id)!
    const texts = () => graph.getChildren(instance.id).map((child) => child.text)
    return { ...setup, component, instance, texts }
  }

  it('a text property changes both layers that reference it; undo restores both', () => {
    const { core, instance, texts } = button()
    expect(core.components.getInstanceComponentPropertyDefinitions(instance.id)).toEqual([label])
    core.components.setInstanceComponentProperty(instance.id, label.id, 'Send')
    expect(texts()).toEqual(['Send', 'Send'])
    expect(core.components.getInstanceComponentPropertyValue(instance.id, label)).toBe('Send')
    expect(core.undo.undoLabel).toBe('Change Label')
    core.undo.undo()
    expect(texts()).toEqual(['OK', 'OK'])
    expect(core.components.getInstanceComponentPropertyValue(instance.id, label)).toBe('OK')
    core.undo.redo()
    expect(texts()).toEqual(['Send', 'Send'])
  })

  it('an unknown property or a node that is no instance records nothing', () => {
    const { core, component, instance } = button()
    core.components.setInstanceComponentProperty(instance.id, 'prop:none', 'x')
    core.components.setInstanceComponentProperty(component.id, label.id, 'x')
    expect(core.undo.canUndo).toBe(false)
    expect(core.components.getInstanceComponentPropertyValue(component.id, label)).toBe('OK')
  })
})
