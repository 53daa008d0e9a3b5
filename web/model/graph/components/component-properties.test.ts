import { describe, expect, it, test } from 'vitest'
import {
  applyComponentProperty,
  deleteComponentProperty,
  findPropertyTargets,
  instancePropertyDefinitions,
} from './component-properties'
import type { ComponentPropertyDefinition } from './component-types'
import { getOverride } from './instance-overrides'
import type { SceneNode } from '../nodes/node-types'
import { SceneGraph } from '../tree/scene-graph'
import { createInstance, syncInstances } from './instances'

const textProp: ComponentPropertyDefinition = { id: 'prop:text', name: 'Label', type: 'TEXT', defaultValue: 'OK' }
const showProp: ComponentPropertyDefinition = { id: 'prop:show', name: 'Show icon', type: 'BOOLEAN', defaultValue: 'true' }
const swapProp: ComponentPropertyDefinition = { id: 'prop:swap', name: 'Icon', type: 'INSTANCE_SWAP', defaultValue: '' }

/**
 * A card component with a title, a caption (driven by the text property), an icon instance (driven
 * by the visibility and swap properties), and one instance of the card.
 */
function card() {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const star = graph.createNode('COMPONENT', page, { name: 'Star' })
  graph.createNode('STAR', star.id)
  const heart = graph.createNode('COMPONENT', page, { name: 'Heart' })
  graph.createNode('ELLIPSE', heart.id)
  const component = graph.createNode('COMPONENT', page, { name: 'Card', componentPropertyDefinitions: [textProp, showProp, swapProp] })
  const title = graph.createNode('TEXT', component.id, { name: 'Title', text: 'Title' })
  const caption = graph.createNode('TEXT', component.id, {
    name: 'Caption',
    componentPropertyReferences: [{ propertyId: textProp.id, field: 'TEXT' }],
  })
  const icon = createInstance(graph, star.id, component.id, {
    name: 'Star',
    componentPropertyReferences: [
      { propertyId: showProp.id, field: 'VISIBLE' },
      { propertyId: swapProp.id, field: 'INSTANCE_SWAP' },
    ],
  })!
  const instance = createInstance(graph, component.id, page)!
  const copyOf = (source: SceneNode) => graph.getChildren(instance.id).find((child) => child.componentId === source.id)!
  return { graph, page, star, heart, component, title, caption, icon, instance, copyOf }
}

describe('applyComponentProperty', () => {
  it('sets the driven text and records it as an override', () => {
    const { graph, instance, caption, copyOf } = card()
    expect(applyComponentProperty(graph, instance.id, textProp, 'Read more')).toBe(instance)
    expect(copyOf(caption).text).toBe('Read more')
    expect(getOverride(instance.instanceOverrides, instance.id, copyOf(caption).id, 'text')).toBe('Read more')
    expect(instance.componentPropertyAssignments[textProp.id]).toBe('Read more')
  })

  test.each([
    ['true', true],
    ['false', false],
    ['yes', false],
    ['', false],
  ])('a visibility value %j shows the driven node: %s', (value, visible) => {
    const { graph, instance, icon, copyOf } = card()
    applyComponentProperty(graph, instance.id, showProp, value)
    expect(copyOf(icon).visible).toBe(visible)
  })

  it('drives the node the property names after an earlier sibling left the component', () => {
    const { graph, component, title, instance, caption, copyOf } = card()
    graph.deleteNode(title.id)
    syncInstances(graph, component.id)
    applyComponentProperty(graph, instance.id, textProp, 'Read more')
    expect(copyOf(caption).text).toBe('Read more')
    const orphan = graph.getChildren(instance.id).find((child) => child.name === 'Title')!
    expect(orphan.text).toBe('Title')
    expect(findPropertyTargets(graph, instance, textProp.id).map((target) => target.node.id)).toEqual([copyOf(caption).id])
  })

  test.each([
    ['a value that names no component', () => 'missing'],
    ['a frame', (f: ReturnType<typeof card>) => f.graph.createNode('FRAME', f.page).id],
  ])('a swap to %s changes nothing', (_name, value) => {
    const fixture = card()
    const { graph, instance, icon, star, copyOf } = fixture
    expect(applyComponentProperty(graph, instance.id, swapProp, value(fixture))).toBeNull()
    expect(copyOf(icon).componentId).toBe(icon.id)
    expect(graph.getChildren(copyOf(icon).id)[0]!.componentId).toBe(graph.getChildren(icon.id)[0]!.id)
    expect(instance.componentPropertyAssignments[swapProp.id]).toBeUndefined()
    expect(star.type).toBe('COMPONENT')
  })

  it('refuses a swap that would put a component inside itself', () => {
    const { graph, page, component, icon } = card()
    const host = graph.createNode('COMPONENT', page, { name: 'Host' })
    const inner = createInstance(graph, component.id, host.id)!
    const nested = graph.getChildren(inner.id).find((child) => child.componentId === icon.id)!
    expect(applyComponentProperty(graph, inner.id, swapProp, host.id)).toBeNull()
    expect(nested.componentId).toBe(icon.id)
    expect(inner.instanceOverrides.descendants.size).toBe(0)
  })

  it('swaps to the first variant of a set, and sync keeps the swap apart from the original', () => {
    const { graph, page, component, instance, icon, copyOf } = card()
    const set = graph.createNode('COMPONENT_SET', page, { name: 'Icons' })
    const first = graph.createNode('COMPONENT', set.id, { name: 'Kind=Moon', width: 33 })
    graph.createNode('COMPONENT', set.id, { name: 'Kind=Sun' })
    const nested = copyOf(icon)
    expect(applyComponentProperty(graph, instance.id, swapProp, set.id)).toBe(first)
    expect(nested).toMatchObject({ componentId: first.id, name: 'Kind=Moon' })
    expect(instance.componentPropertyAssignments[swapProp.id]).toBe(first.id)
    graph.updateNode(icon.id, { opacity: 0.5, name: 'Renamed' })
    syncInstances(graph, component.id)
    expect(graph.getChildren(instance.id).filter((child) => child.type === 'INSTANCE')).toEqual([nested])
    expect(nested).toMatchObject({ opacity: 0.5, name: 'Kind=Moon', componentId: first.id })
  })

  it('refuses a variant property and a node that is no instance', () => {
    const { graph, instance, component } = card()
    const variant: ComponentPropertyDefinition = { id: 'prop:v', name: 'Size', type: 'VARIANT', defaultValue: 'S' }
    expect(applyComponentProperty(graph, instance.id, variant, 'L')).toBeNull()
    expect(applyComponentProperty(graph, component.id, textProp, 'x')).toBeNull()
  })
})

describe('definitions', () => {
  function variantSet() {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!.id
    const size: ComponentPropertyDefinition = { id: 'prop:size', name: 'Size', type: 'VARIANT', defaultValue: 'S', variantOptions: ['S', 'L'] }
    const set = graph.createNode('COMPONENT_SET', page, { componentPropertyDefinitions: [size, textProp] })
    const small = graph.createNode('COMPONENT', set.id, { componentPropertyDefinitions: [{ ...textProp, name: 'Again' }, showProp] })
    const label = graph.createNode('TEXT', small.id, { componentPropertyReferences: [{ propertyId: textProp.id, field: 'TEXT' }] })
    const instance = createInstance(graph, small.id, page)!
    instance.componentPropertyAssignments = { ...instance.componentPropertyAssignments, [textProp.id]: 'Hi' }
    return { graph, set, small, label, instance }
  }

  it('an instance of a variant lists the set\'s definitions first, without repeating an id', () => {
    const { graph, instance } = variantSet()
    expect(instancePropertyDefinitions(graph, instance).map((definition) => [definition.id, definition.name])).toEqual([
      ['prop:size', 'Size'],
      [textProp.id, 'Label'],
      [showProp.id, 'Show icon'],
    ])
  })

  it('deleting a property of a set cleans the variants\' references and the instances\' assignments', () => {
    const { graph, set, label, instance } = variantSet()
    expect(deleteComponentProperty(graph, set.id, textProp.id)).toBe(true)
    expect(set.componentPropertyDefinitions.map((definition) => definition.id)).toEqual(['prop:size'])
    expect(graph.getNode(label.id)!.componentPropertyReferences).toEqual([])
    expect(instance.componentPropertyAssignments[textProp.id]).toBeUndefined()
    expect(deleteComponentProperty(graph, instance.id, showProp.id)).toBe(false)
  })
})
