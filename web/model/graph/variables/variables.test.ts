import { describe, expect, it, test } from 'vitest'
import { hasOverride } from '../components/instance-overrides'
import type { NodeChanges } from '../nodes/node-types'
import type { Fill } from '../nodes/paint-types'
import { SceneGraph } from '../tree/scene-graph'
import type { VariableType } from './variable-types'
import { createCollection, createVariable, getVariablesForCollection, removeVariable } from './variables'
import { addMode, getActiveModeId, removeMode, renameMode, setActiveMode } from './variable-modes'
import { resolveColorVariable, resolveColorVariableForNode, resolveNumberVariable, resolveVariable } from './variable-resolution'
import { bindVariable, unbindVariable } from './variable-binding'
import { createInstance, syncInstances } from '../components/instances'

const solid: Fill = { type: 'SOLID', color: { r: 1, g: 1, b: 1, a: 1 }, opacity: 1, visible: true }

function withCollection(modes = ['Light', 'Dark']) {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const collection = createCollection(graph, 'Colors')
  const first = collection.modes[0]!.modeId
  renameMode(graph, collection.id, first, modes[0]!)
  const modeIds = [first]
  for (const name of modes.slice(1)) {
    const id = `mode:${name.toLowerCase()}`
    addMode(graph, collection.id, id, name)
    modeIds.push(id)
  }
  return { graph, page, collection, modeIds }
}

describe('collections and modes', () => {
  it('a new collection has one mode "Mode 1", default and active, with consecutive ids', () => {
    const graph = new SceneGraph()
    const collection = createCollection(graph, 'Colors')
    const mode = collection.modes[0]!
    expect(collection.modes).toEqual([{ modeId: mode.modeId, name: 'Mode 1' }])
    expect(collection.defaultModeId).toBe(mode.modeId)
    expect(getActiveModeId(graph, collection.id)).toBe(mode.modeId)
    expect(Number(mode.modeId.split(':')[1])).toBe(Number(collection.id.split(':')[1]) + 1)
  })

  it('a new variable holds its own copy of opaque black in every mode', () => {
    const { graph, collection, modeIds } = withCollection()
    const brand = createVariable(graph, 'Brand', 'COLOR', collection.id)
    expect(Object.keys(brand.valuesByMode)).toEqual(modeIds)
    expect(brand.valuesByMode[modeIds[0]!]).toEqual({ r: 0, g: 0, b: 0, a: 1 })
    ;(brand.valuesByMode[modeIds[0]!] as { r: number }).r = 1
    expect(brand.valuesByMode[modeIds[1]!]).toEqual({ r: 0, g: 0, b: 0, a: 1 })
    expect(getVariablesForCollection(graph, collection.id)).toEqual([brand])
  })

  test.each([
    ['an unknown collection', 'col:none', 'FLOAT', 'Collection "col:none" not found'],
    ['an unknown type', null, 'DATE', 'Unknown variable type "DATE"'],
  ])('creating a variable in %s throws and stores nothing', (_name, collectionId, type, message) => {
    const { graph, collection } = withCollection()
    expect(() => createVariable(graph, 'x', type as VariableType, collectionId ?? collection.id)).toThrow(message)
    expect(graph.variables.size).toBe(0)
  })

  test.each([
    ['the default mode', undefined, 1],
    ['the given source mode', 'mode:dark', 2],
  ])('a new mode copies each value from %s', (_name, source, expected) => {
    const { graph, collection, modeIds } = withCollection()
    const size = createVariable(graph, 'Size', 'FLOAT', collection.id, 1)
    size.valuesByMode[modeIds[1]!] = 2
    addMode(graph, collection.id, 'mode:new', 'New', source)
    expect(size.valuesByMode['mode:new']).toBe(expected)
  })

  it('a variable without a value in the source mode copies its first value', () => {
    const { graph, collection, modeIds } = withCollection()
    const size = createVariable(graph, 'Size', 'FLOAT', collection.id, 1)
    size.valuesByMode[modeIds[1]!] = 2
    delete size.valuesByMode[modeIds[0]!]
    addMode(graph, collection.id, 'mode:new', 'New')
    expect(size.valuesByMode['mode:new']).toBe(2)
  })

  it('a new mode whose id is already taken is refused', () => {
    const { graph, collection, page } = withCollection()
    addMode(graph, collection.id, page, 'Clash')
    addMode(graph, collection.id, 'mode:dark', 'Again')
    expect(collection.modes.map((mode) => mode.name)).toEqual(['Light', 'Dark'])
  })

  test.each([
    ['the last mode', ['Only'], 0, ['Only'], 'Only', 'Only'],
    ['the default and active mode', ['Light', 'Dark', 'Dim'], 0, ['Dark', 'Dim'], 'Dark', 'Dark'],
    ['another mode', ['Light', 'Dark'], 1, ['Light'], 'Light', 'Light'],
  ])('removing %s', (_name, modes, index, left, defaultName, activeName) => {
    const { graph, collection, modeIds } = withCollection(modes)
    const size = createVariable(graph, 'Size', 'FLOAT', collection.id, 1)
    removeMode(graph, collection.id, modeIds[index]!)
    const nameOf = (id: string) => collection.modes.find((mode) => mode.modeId === id)?.name
    expect(collection.modes.map((mode) => mode.name)).toEqual(left)
    expect(nameOf(collection.defaultModeId)).toBe(defaultName)
    expect(nameOf(getActiveModeId(graph, collection.id))).toBe(activeName)
    expect(Object.keys(size.valuesByMode)).toEqual(collection.modes.map((mode) => mode.modeId))
  })
})

describe('resolution', () => {
  it('an alias into another collection is read in that collection\'s active mode, for the document and for a node', () => {
    const { graph, page, collection, modeIds } = withCollection()
    const dark = { r: 0.12, g: 0.12, b: 0.13, a: 1 }
    const white = createVariable(graph, 'White', 'COLOR', collection.id, { r: 1, g: 1, b: 1, a: 1 })
    white.valuesByMode[modeIds[1]!] = dark
    const semantic = createCollection(graph, 'Semantic')
    const background = createVariable(graph, 'Background', 'COLOR', semantic.id, { aliasId: white.id })
    const node = graph.createNode('RECTANGLE', page, { fills: [solid] })
    expect(resolveColorVariable(graph, background.id)).toEqual({ r: 1, g: 1, b: 1, a: 1 })
    setActiveMode(graph, collection.id, modeIds[1]!)
    expect(resolveColorVariable(graph, background.id)).toEqual(dark)
    expect(resolveColorVariableForNode(graph, node.id, background.id)).toEqual(dark)
  })

  it('an alias cycle resolves to nothing', () => {
    const { graph, collection, modeIds } = withCollection()
    const a = createVariable(graph, 'A', 'FLOAT', collection.id)
    const b = createVariable(graph, 'B', 'FLOAT', collection.id)
    for (const mode of modeIds) {
      a.valuesByMode[mode] = { aliasId: b.id }
      b.valuesByMode[mode] = { aliasId: a.id }
    }
    expect(resolveVariable(graph, a.id)).toBeUndefined()
    expect(resolveNumberVariable(graph, a.id)).toBeUndefined()
  })

  it('a long chain of aliases resolves without exhausting the stack', () => {
    const { graph, collection, modeIds } = withCollection(['Only'])
    let last = createVariable(graph, 'end', 'FLOAT', collection.id, 7)
    for (let k = 0; k < 20_000; k++) {
      const next = { ...last, id: `var:${k}`, valuesByMode: { [modeIds[0]!]: { aliasId: last.id } } }
      graph.variables.set(next.id, next)
      last = next
    }
    expect(resolveNumberVariable(graph, last.id)).toBe(7)
  })

  it('a node resolves in the mode chosen nearest to it', () => {
    const { graph, page, collection, modeIds } = withCollection()
    const [light, dark] = modeIds as [string, string]
    const tone = createVariable(graph, 'Tone', 'COLOR', collection.id)
    tone.valuesByMode[light] = { r: 1, g: 1, b: 1, a: 1 }
    const outer = graph.createNode('FRAME', page, { variableModes: { [collection.id]: light } })
    const inner = graph.createNode('FRAME', outer.id, { variableModes: { [collection.id]: dark } })
    const sibling = graph.createNode('RECTANGLE', outer.id)
    const loose = graph.createNode('RECTANGLE', page)
    expect(resolveColorVariableForNode(graph, graph.createNode('RECTANGLE', inner.id).id, tone.id)).toEqual({ r: 0, g: 0, b: 0, a: 1 })
    expect(resolveColorVariableForNode(graph, sibling.id, tone.id)).toEqual({ r: 1, g: 1, b: 1, a: 1 })
    setActiveMode(graph, collection.id, dark)
    expect(resolveColorVariableForNode(graph, loose.id, tone.id)).toEqual({ r: 0, g: 0, b: 0, a: 1 })
  })

  it('an alias into another collection resolves there in its default mode', () => {
    const { graph, collection } = withCollection()
    const other = createCollection(graph, 'Sizes')
    const base = createVariable(graph, 'Base', 'FLOAT', other.id, 8)
    const gap = createVariable(graph, 'Gap', 'FLOAT', collection.id, { aliasId: base.id })
    expect(resolveNumberVariable(graph, gap.id)).toBe(8)
    expect(resolveColorVariable(graph, gap.id)).toBeUndefined()
  })
})

describe('bindings', () => {
  function node(changes: NodeChanges = {}) {
    const { graph, page, collection } = withCollection()
    const target = graph.createNode('RECTANGLE', page, { fills: [solid], ...changes })
    const vars = Object.fromEntries(
      (['COLOR', 'FLOAT', 'STRING', 'BOOLEAN'] as const).map((type) => [type, createVariable(graph, type, type, collection.id).id]),
    ) as Record<VariableType, string>
    return { graph, page, collection, target, vars }
  }

  test.each<[string, VariableType | 'missing', string]>([
    ['fills/0/color', 'missing', 'Variable "missing" not found'],
    ['fills/0/color', 'FLOAT', 'Cannot bind FLOAT variable to color field "fills/0/color"'],
    ['fills/3/color', 'COLOR', 'Index 3 out of range for fills (length 1)'],
    ['strokes/0/color', 'COLOR', 'Index 0 out of range for strokes (length 0)'],
    ['cornerRadius', 'COLOR', 'Cannot bind COLOR variable to scalar field "cornerRadius"'],
    ['fontFamily', 'FLOAT', 'Cannot bind FLOAT variable to string field "fontFamily"'],
    ['visible', 'STRING', 'Cannot bind STRING variable to boolean field "visible"'],
    ['blendMode', 'FLOAT', 'Unknown binding field "blendMode"'],
    ['fills/x/color', 'COLOR', 'Unknown binding field "fills/x/color"'],
  ])('binding %s to a %s variable throws and changes nothing', (key, type, message) => {
    const { graph, target, vars } = node()
    const events: string[] = []
    graph.onNodeEvents({ updated: (id) => events.push(id) })
    expect(() => bindVariable(graph, target.id, key, type === 'missing' ? 'missing' : vars[type])).toThrow(message)
    expect(Object.keys(target.boundVariables)).toEqual([])
    expect(events).toEqual([])
  })

  it('a paint colour binding replaces a whole-list binding of that list and keeps the field value', () => {
    const { graph, target, vars } = node({ boundVariables: { fills: 'old', strokes: 'other' } })
    bindVariable(graph, target.id, 'fills/0/color', vars.COLOR)
    expect({ ...target.boundVariables }).toEqual({ strokes: 'other', 'fills/0/color': vars.COLOR })
    expect(target.fills).toEqual([solid])
  })

  it('binding inside an instance marks the field overridden for that node; on the instance, its own entry', () => {
    const { graph, page, vars } = node()
    const component = graph.createNode('COMPONENT', page)
    graph.createNode('RECTANGLE', component.id)
    const instance = createInstance(graph, component.id, page)!
    const copy = graph.getChildren(instance.id)[0]!
    bindVariable(graph, copy.id, 'opacity', vars.FLOAT)
    bindVariable(graph, instance.id, 'width', vars.FLOAT)
    expect(hasOverride(instance.instanceOverrides, instance.id, copy.id, 'boundVariables')).toBe(true)
    expect(hasOverride(instance.instanceOverrides, instance.id, instance.id, 'boundVariables')).toBe(true)
    graph.updateNode(graph.getChildren(component.id)[0]!.id, { boundVariables: {} })
    syncInstances(graph, component.id)
    expect(copy.boundVariables.opacity).toBe(vars.FLOAT)
  })

  it('removing a variable drops all its bindings of a node in one update', () => {
    const { graph, target, vars } = node()
    bindVariable(graph, target.id, 'width', vars.FLOAT)
    bindVariable(graph, target.id, 'height', vars.FLOAT)
    bindVariable(graph, target.id, 'fills/0/color', vars.COLOR)
    const events: [string, NodeChanges][] = []
    graph.onNodeEvents({ updated: (id, changes) => events.push([id, changes]) })
    removeVariable(graph, vars.FLOAT)
    expect({ ...target.boundVariables }).toEqual({ 'fills/0/color': vars.COLOR })
    expect(events).toEqual([[target.id, { boundVariables: target.boundVariables }]])
  })

  it('unbinding removes the key', () => {
    const { graph, target, vars } = node()
    bindVariable(graph, target.id, 'visible', vars.BOOLEAN)
    unbindVariable(graph, target.id, 'visible')
    expect(Object.keys(target.boundVariables)).toEqual([])
  })
})
