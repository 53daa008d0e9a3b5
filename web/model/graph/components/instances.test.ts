import { describe, expect, it, test } from 'vitest'
import { createInstance, detachInstance, getInstances, markOverriddenFields, swapInstanceComponent, syncInstances } from './instances'
import { sameCloneOrigin } from './clone-lineage'
import { hasOverride, setOverride } from './instance-overrides'
import type { SceneNode } from '../nodes/node-types'
import type { Fill } from '../nodes/paint-types'
import { SceneGraph } from '../tree/scene-graph'

const fill = (r: number): Fill => ({ type: 'SOLID', color: { r, g: 0, b: 0, a: 1 }, opacity: 1, visible: true })

/** A page with a 200 × 100 component "Button" holding a label and an icon, and one instance of it. */
function buttonWithInstance() {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const component = graph.createNode('COMPONENT', page, { name: 'Button', width: 200, height: 100, fills: [fill(1)] })
  const label = graph.createNode('TEXT', component.id, { name: 'Label', text: 'OK' })
  const icon = graph.createNode('RECTANGLE', component.id, { name: 'Icon' })
  const instance = createInstance(graph, component.id, page)!
  const copyOf = (source: SceneNode) => graph.getChildren(instance.id).find((child) => child.componentId === source.id)!
  const names = () => graph.getChildren(instance.id).map((child) => child.name)
  return { graph, page, component, label, icon, instance, copyOf, names }
}

describe('createInstance', () => {
  it('copies the component: size, name, cloned fills, mirrored children, empty overrides, origin', () => {
    const { graph, component, label, icon, instance } = buttonWithInstance()
    expect(instance).toMatchObject({ type: 'INSTANCE', width: 200, height: 100, name: 'Button', x: 0, y: 0, componentId: component.id })
    expect(instance.fills).toEqual(component.fills)
    instance.fills[0]!.color.r = 0.5
    expect(component.fills[0]!.color.r).toBe(1)
    expect(graph.getChildren(instance.id).map((child) => child.componentId)).toEqual([label.id, icon.id])
    expect(instance.instanceOverrides.self.size + instance.instanceOverrides.descendants.size).toBe(0)
    expect(getInstances(graph, component.id)).toEqual([instance])
  })

  // Each of these would put a component inside itself, so every sync would copy it again.
  test.each([
    ['a frame id', (g: Fixture) => createInstance(g.graph, g.frame.id, g.page)],
    ['a missing parent', (g: Fixture) => createInstance(g.graph, g.a.id, 'nope')],
    ['a parent that is its own component', (g: Fixture) => createInstance(g.graph, g.a.id, g.a.id)],
    ['a parent deep inside its own component', (g: Fixture) => createInstance(g.graph, g.a.id, g.innerOfA.id)],
    ['a parent it holds an instance of', (g: Fixture) => createInstance(g.graph, g.b.id, g.a.id)],
    ['a parent two levels down its nesting', (g: Fixture) => createInstance(g.graph, g.c.id, g.innerOfA.id)],
  ])('returns none at once for %s', (_name, create) => {
    const fixture = nesting()
    const before = fixture.graph.nodes.size
    expect(create(fixture)).toBeNull()
    expect(fixture.graph.nodes.size).toBe(before)
  })

  it('allows instances beside the component, in unrelated components and in components that use it', () => {
    const { graph, page, a, b, d } = nesting()
    expect(createInstance(graph, a.id, page)).not.toBeNull()
    expect(createInstance(graph, a.id, d.id)).not.toBeNull()
    expect(createInstance(graph, a.id, b.id)).not.toBeNull()
  })
})

type Fixture = ReturnType<typeof nesting>

/** Component C holds an instance of B, B holds an instance of A; D is unrelated; A has a nested frame. */
function nesting() {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const a = graph.createNode('COMPONENT', page, { name: 'A' })
  const innerOfA = graph.createNode('FRAME', graph.createNode('FRAME', a.id).id)
  const b = graph.createNode('COMPONENT', page, { name: 'B' })
  createInstance(graph, a.id, b.id)
  const c = graph.createNode('COMPONENT', page, { name: 'C' })
  createInstance(graph, b.id, c.id)
  const d = graph.createNode('COMPONENT', page, { name: 'D' })
  const frame = graph.createNode('FRAME', page)
  return { graph, page, a, b, c, d, frame, innerOfA }
}

describe('syncInstances', () => {
  type Fixture = ReturnType<typeof buttonWithInstance>
  test.each<[string, (f: Fixture) => void, (f: Fixture) => void]>([
    [
      'a changed text reaches the copy',
      (f) => f.graph.updateNode(f.label.id, { text: 'Cancel' }),
      (f) => expect(f.copyOf(f.label).text).toBe('Cancel'),
    ],
    [
      'an overridden text stays',
      (f) => {
        f.graph.updateNode(f.copyOf(f.label).id, { text: 'Mine' })
        setOverride(f.instance.instanceOverrides, f.instance.id, f.copyOf(f.label).id, 'text', 'Mine')
        f.graph.updateNode(f.label.id, { text: 'Cancel' })
      },
      (f) => expect(f.copyOf(f.label).text).toBe('Mine'),
    ],
    [
      'overridden own fills stay while the size follows',
      (f) => {
        f.graph.updateNode(f.instance.id, { fills: [fill(0.2)] })
        setOverride(f.instance.instanceOverrides, f.instance.id, f.instance.id, 'fills')
        f.graph.updateNode(f.component.id, { fills: [fill(0.7)], width: 300 })
      },
      (f) => expect(f.instance).toMatchObject({ fills: [fill(0.2)], width: 300 }),
    ],
    [
      'an added child appears at its place',
      (f) => {
        const badge = f.graph.createNode('ELLIPSE', f.component.id, { name: 'Badge' })
        f.graph.reorderChild(badge.id, f.component.id, 1)
      },
      (f) => expect(f.names()).toEqual(['Label', 'Badge', 'Icon']),
    ],
    [
      'a reorder is followed',
      (f) => f.graph.reorderChild(f.label.id, f.component.id, 1),
      (f) => expect(f.names()).toEqual(['Icon', 'Label']),
    ],
    [
      'a removed child is moved out to the front, keeping its override',
      (f) => {
        f.graph.createNode('ELLIPSE', f.component.id, { name: 'Badge' })
        syncInstances(f.graph, f.component.id)
        setOverride(f.instance.instanceOverrides, f.instance.id, f.copyOf(f.icon).id, 'opacity')
        f.graph.updateNode(f.copyOf(f.icon).id, { opacity: 0.3 })
        f.graph.deleteNode(f.icon.id)
      },
      (f) => {
        expect(f.names()).toEqual(['Icon', 'Label', 'Badge'])
        expect(f.graph.getChildren(f.instance.id)[0]!.opacity).toBe(0.3)
      },
    ],
  ])('%s', (_name, change, check) => {
    const fixture = buttonWithInstance()
    change(fixture)
    syncInstances(fixture.graph, fixture.component.id)
    check(fixture)
  })

  it('drops a text copy\'s recorded picture when its text changes, and keeps it when nothing changed', () => {
    const { graph, component, label, copyOf } = buttonWithInstance()
    const picture = new Uint8Array([1])
    copyOf(label).textPicture = picture
    syncInstances(graph, component.id)
    expect(copyOf(label).textPicture).toBe(picture)
    graph.updateNode(label.id, { text: 'Cancel' })
    syncInstances(graph, component.id)
    expect(copyOf(label).textPicture).toBeNull()
  })

  it('makes placements be computed again after sizes were copied', () => {
    const { graph, component, instance, copyOf, icon } = buttonWithInstance()
    graph.updateNode(instance.id, { rotation: 180 })
    graph.updateNode(component.id, { width: 50 })
    const before = graph.getAbsolutePosition(copyOf(icon).id)
    syncInstances(graph, component.id)
    // Turned about its centre, the instance's origin moves when its width changes.
    expect(graph.getAbsolutePosition(copyOf(icon).id).x).toBeCloseTo(before.x - 150)
  })

  it('leaves alone an instance that a file placed inside its own component', () => {
    const { graph, component } = buttonWithInstance()
    const trapped = graph.createNode('INSTANCE', component.id, { componentId: component.id })
    syncInstances(graph, component.id)
    const after = graph.nodes.size
    syncInstances(graph, component.id)
    expect(graph.nodes.size).toBe(after)
    expect(graph.getChildren(trapped.id)).toEqual([])
  })

  it('gives the instance its own copies of lists, records and bindings, without lineage to the component', () => {
    const { graph, component, instance } = buttonWithInstance()
    const tracks = [{ sizing: 'FR', value: 1 }]
    const bindings = Object.assign(Object.create(null) as Record<string, string>, { opacity: 'var:1' })
    graph.updateNode(component.id, { gridTemplateColumns: tracks, gridPosition: { column: 1, row: 2, columnSpan: 1, rowSpan: 1 }, boundVariables: bindings })
    syncInstances(graph, component.id)
    expect(instance).toMatchObject({ gridTemplateColumns: tracks, gridPosition: { column: 1, row: 2, columnSpan: 1, rowSpan: 1 }, boundVariables: { opacity: 'var:1' } })
    expect(instance.gridTemplateColumns[0]).not.toBe(component.gridTemplateColumns[0])
    expect(instance.gridPosition).not.toBe(component.gridPosition)
    expect(instance.boundVariables).not.toBe(component.boundVariables)
    expect(Object.getPrototypeOf(instance.boundVariables)).toBeNull()
    expect(instance.fills[0]).not.toBe(component.fills[0])
    expect(sameCloneOrigin(instance.fills, component.fills)).toBe(false)
  })

  test.each<[string, (f: Fixture) => void, (f: Fixture) => [string, string[]][]]>([
    [
      'copied fields',
      (f) => {
        f.graph.updateNode(f.component.id, { fills: [fill(0.3)] })
        f.graph.updateNode(f.label.id, { text: 'Cancel' })
      },
      (f) => [
        [f.instance.id, ['fills']],
        [f.copyOf(f.label).id, ['text']],
      ],
    ],
    ['a new order of the children', (f) => f.graph.reorderChild(f.icon.id, f.component.id, 0), (f) => [[f.instance.id, []]]],
  ])('tells the graph listeners of %s, so that what draws the instance draws it again', (_name, change, expected) => {
    const f = buttonWithInstance()
    change(f)
    const told: [string, string[]][] = []
    f.graph.onNodeEvents({ updated: (id, changes) => void told.push([id, Object.keys(changes)]) })
    syncInstances(f.graph, f.component.id)
    expect(told).toEqual(expected(f))
    told.length = 0
    syncInstances(f.graph, f.component.id)
    expect(told).toEqual([])
  })
})

describe('swapInstanceComponent', () => {
  test.each([
    ['takes the new name when it had the old one', 'Button', 'Card'],
    ['keeps a name of its own', 'Primary', 'Primary'],
  ])('%s', (_name, own, expected) => {
    const { graph, page, instance } = buttonWithInstance()
    graph.updateNode(instance.id, { name: own })
    const card = graph.createNode('COMPONENT', page, { name: 'Card', width: 80 })
    const body = graph.createNode('FRAME', card.id, { name: 'Body' })
    expect(swapInstanceComponent(graph, instance.id, card.id)).toBe(true)
    expect(instance).toMatchObject({ name: expected, width: 80, componentId: card.id })
    expect(graph.getChildren(instance.id).map((child) => child.componentId)).toEqual([body.id])
    expect(getInstances(graph, card.id)).toEqual([instance])
  })

  it('does nothing for a frame id', () => {
    const { graph, component, instance, page } = buttonWithInstance()
    const frame = graph.createNode('FRAME', page)
    expect(swapInstanceComponent(graph, instance.id, frame.id)).toBe(false)
    expect(instance.componentId).toBe(component.id)
    expect(graph.getChildren(instance.id)).toHaveLength(2)
  })

  it('refuses a component that holds the instance', () => {
    const { graph, a, b } = nesting()
    const inner = graph.getChildren(b.id)[0]!
    const other = graph.createNode('COMPONENT', graph.getPages()[0]!.id)
    createInstance(graph, b.id, other.id)
    expect(swapInstanceComponent(graph, inner.id, other.id)).toBe(false)
    expect(inner.componentId).toBe(a.id)
  })
})

describe('detachInstance', () => {
  it('makes a plain frame without an event, its children untouched', () => {
    const { graph, component, label, instance, copyOf } = buttonWithInstance()
    setOverride(instance.instanceOverrides, instance.id, instance.id, 'fills')
    const events: string[] = []
    graph.onNodeEvents({ updated: (id) => events.push(id), created: (node) => events.push(node.id) })
    detachInstance(graph, instance.id)
    expect(instance).toMatchObject({ type: 'FRAME', componentId: null })
    expect(instance.instanceOverrides.self.size).toBe(0)
    expect(copyOf(label).componentId).toBe(label.id)
    expect(getInstances(graph, component.id)).toEqual([])
    expect(events).toEqual([])
  })
})

describe('markOverriddenFields', () => {
  it('records only synchronised fields, for the node, in the nearest instance', () => {
    const { graph, label, instance, copyOf } = buttonWithInstance()
    const updates: string[] = []
    graph.onNodeEvents({ updated: (id) => updates.push(id) })
    markOverriddenFields(graph, copyOf(label).id, ['x', 'fills'])
    expect(hasOverride(instance.instanceOverrides, instance.id, copyOf(label).id, 'fills')).toBe(true)
    expect(hasOverride(instance.instanceOverrides, instance.id, copyOf(label).id, 'x')).toBe(false)
    expect(updates).toEqual([instance.id])
  })

  it.each([
    ['made one by a change of type', (graph: SceneGraph, page: string, componentId: string) => {
      const frame = graph.createNode('FRAME', page)
      graph.updateNode(frame.id, { type: 'INSTANCE', componentId })
      return frame.id
    }],
    ['created from fields that name it one', (graph: SceneGraph, page: string, componentId: string) =>
      graph.createNodeWithId('9:9', 'FRAME', page, { type: 'INSTANCE', componentId }).id],
  ])('records overrides of its own in a node %s, and no other node sees them', (_, makeInstance) => {
    const { graph, component, label } = buttonWithInstance()
    const page = graph.getPages()[0]!.id
    const id = makeInstance(graph, page, component.id)
    const child = graph.createNode('TEXT', id)
    markOverriddenFields(graph, child.id, ['fills'])
    expect(hasOverride(graph.getNode(id)!.instanceOverrides, id, child.id, 'fills')).toBe(true)
    expect(graph.getNode(label.id)!.instanceOverrides.descendants.size).toBe(0)
    expect(graph.createNode('FRAME', page).instanceOverrides.descendants.size).toBe(0)
  })

  it('does nothing outside every instance', () => {
    const { graph, label } = buttonWithInstance()
    const updates: string[] = []
    graph.onNodeEvents({ updated: (id) => updates.push(id) })
    markOverriddenFields(graph, label.id, ['fills'])
    expect(updates).toEqual([])
  })
})
