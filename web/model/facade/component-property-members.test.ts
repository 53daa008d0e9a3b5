import { describe, expect, it, test } from 'vitest'
import { ReadOnlyLibraryDefinitionError } from '../graph/components/library-guard'
import { SceneGraph } from '../graph/tree/scene-graph'
import { PluginFacade } from './plugin-facade'
import { FakeFacadeServices } from './services/fake-facade-services'
import type { NodeProxy } from './node-proxy'

// eslint-disable-next-line @typescript-eslint/no-explicit-any -- scripts see untyped members
type Proxy = NodeProxy & Record<string, any>

function setup() {
  const facade = new PluginFacade(new SceneGraph(), new FakeFacadeServices())
  const make = (name: string) => {
    const component = facade.createComponent() as Proxy
    component.name = name
    return component
  }
  return { facade, graph: facade.graph, make }
}

/** A card component holding an instance of an icon, and an instance of the card. */
function card() {
  const { facade, graph, make } = setup()
  const icon = make('Icon')
  const other = make('Other')
  const cardComponent = make('Card')
  const label = facade.createText() as Proxy
  cardComponent.appendChild(label)
  const nested = icon.createInstance() as Proxy
  cardComponent.appendChild(nested)
  return { facade, graph, icon, other, cardComponent, label, nested }
}

describe('component properties', () => {
  it('adds, reads, edits and deletes definitions by their keys', () => {
    const { make } = setup()
    const component = make('Button')
    const key = component.addComponentProperty(' Show ', 'BOOLEAN', true)
    expect(key).toMatch(/^Show#prop:[0-9a-f]{16}$/)
    expect(component.componentPropertyDefinitions[key]).toEqual({ type: 'BOOLEAN', defaultValue: true })
    const renamed = component.editComponentProperty(key, { name: 'Visible', defaultValue: 'false' })
    expect(renamed).toBe(key.replace('Show', 'Visible'))
    expect(component.componentPropertyDefinitions[renamed].defaultValue).toBe(false)
    expect(() => component.editComponentProperty(renamed, { name: '  ' })).toThrow('Property name must not be empty')
    component.deleteComponentProperty(renamed)
    expect(component.componentPropertyDefinitions).toEqual({})
    expect(() => component.deleteComponentProperty(renamed)).toThrow(`Unknown component property: ${renamed}`)
  })

  it('sets a text property on an instance and reads it back; variant names and unknown keys are refused', () => {
    const { cardComponent, label } = card()
    const key = cardComponent.addComponentProperty('Title', 'TEXT', 'Hello')
    label.componentPropertyReferences = { characters: key.split('#')[1] }
    const instance = cardComponent.createInstance() as Proxy
    instance.setProperties({ [key]: 'Bye' })
    expect(instance.componentProperties[key]).toEqual({ type: 'TEXT', value: 'Bye' })
    expect(() => instance.setProperties({ Nope: 1 })).toThrow('Unknown component property: Nope')
    expect(() => cardComponent.setProperties({})).toThrow('setProperties() can only be called on instances')
  })

  it('stores references written on a rectangle although reading them there gives null', () => {
    const { facade, graph } = setup()
    const rect = facade.createRectangle() as Proxy
    rect.componentPropertyReferences = { visible: 'prop:1' }
    expect(graph.getNode(rect.id)!.componentPropertyReferences).toEqual([{ propertyId: 'prop:1', field: 'VISIBLE' }])
    expect(rect.componentPropertyReferences).toBeNull()
  })
})

describe('combineAsVariants', () => {
  it('makes a set named after the shared prefix with a Variant property', () => {
    const { facade, graph, make } = setup()
    const primary = make('Button/Primary')
    const secondary = make('Button/Secondary')
    secondary.x = 200
    const set = facade.combineAsVariants([primary, secondary], facade.currentPage) as Proxy
    const node = graph.getNode(set.id)!
    expect(node).toMatchObject({ type: 'COMPONENT_SET', name: 'Button', x: -40, y: -40, width: 380, height: 180 })
    expect(node.componentPropertyDefinitions).toMatchObject([{ name: 'Variant', type: 'VARIANT', defaultValue: 'Primary', variantOptions: ['Primary', 'Secondary'] }])
    expect(set.children.map((child: Proxy) => child.name)).toEqual(['Primary', 'Secondary'])
  })

  it('infers nothing from names with different numbers of slashes', () => {
    const { facade, make } = setup()
    const set = facade.combineAsVariants([make('A/x'), make('B/y/z')], facade.currentPage) as Proxy
    expect(set.name).toBe('A')
    expect(set.componentPropertyDefinitions).toEqual({})
  })

  test.each([
    ['no components', () => [], 'Need at least 1 component to combine as variants'],
    ['a frame', (f: PluginFacade) => [f.createFrame()], 'combineAsVariants requires COMPONENT nodes'],
  ])('refuses %s', (_name, nodes, message) => {
    const { facade } = setup()
    expect(() => facade.combineAsVariants(nodes(facade), facade.currentPage)).toThrow(message)
  })
})

describe('exposeInstanceSwap', () => {
  it('adds the property to the owner once; a second time is refused', () => {
    const { facade, icon, other, cardComponent, nested } = card()
    const owner = facade.exposeInstanceSwap([nested], [icon, other]) as Proxy
    expect(owner.id).toBe(cardComponent.id)
    const [key] = Object.keys(cardComponent.componentPropertyDefinitions)
    expect(cardComponent.componentPropertyDefinitions[key!]).toMatchObject({ type: 'INSTANCE_SWAP', defaultValue: icon.id })
    expect(nested.isExposedInstance).toBe(true)
    expect(() => facade.exposeInstanceSwap([nested], [icon])).toThrow('Instance already has an INSTANCE_SWAP property')
  })

  it('puts the property on the set around the component', () => {
    const { facade, icon, cardComponent, nested } = card()
    const set = facade.combineAsVariants([cardComponent], facade.currentPage)
    expect(facade.exposeInstanceSwap([nested], [icon]).id).toBe(set.id)
  })
})

describe('the read-only library guard', () => {
  function library() {
    const fixture = card()
    const key = fixture.cardComponent.addComponentProperty('Title', 'TEXT', 'Hello')
    fixture.label.componentPropertyReferences = { characters: key.split('#')[1] }
    const instance = fixture.cardComponent.createInstance() as Proxy
    const outer = fixture.facade.createComponent() as Proxy
    const held = fixture.cardComponent.createInstance() as Proxy
    outer.appendChild(held)
    const librarySource = { identity: { libraryId: 'lib', assetKey: 'k', revisionId: 'r' }, sourceNodeId: null, readOnly: true }
    fixture.graph.updateNode(fixture.cardComponent.id, { librarySource })
    fixture.graph.updateNode(outer.id, { librarySource })
    return { ...fixture, key, instance, held }
  }

  type Fixture = ReturnType<typeof library>
  test.each([
    ['deleteComponentProperty on a definition', ({ cardComponent, key }: Fixture) => cardComponent.deleteComponentProperty(key)],
    ['combineAsVariants of a definition', ({ facade, cardComponent }: Fixture) => facade.combineAsVariants([cardComponent], facade.currentPage)],
    ['setProperties on an instance inside a definition', ({ held, key }: Fixture) => held.setProperties({ [key]: 'Bye' })],
    ['exposeInstanceSwap inside a definition', ({ facade, nested, icon }: Fixture) => facade.exposeInstanceSwap([nested], [icon])],
  ])('%s throws and changes nothing', (_name, call) => {
    const fixture = library()
    const before = JSON.stringify([...fixture.graph.nodes.values()])
    expect(() => call(fixture)).toThrow(ReadOnlyLibraryDefinitionError)
    expect(JSON.stringify([...fixture.graph.nodes.values()])).toBe(before)
  })

  it('setProperties on an instance of a definition is allowed: it writes only the instance', () => {
    const { instance, key } = library()
    instance.setProperties({ [key]: 'Bye' })
    expect(instance.componentProperties[key].value).toBe('Bye')
  })
})
