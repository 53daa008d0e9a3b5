import { describe, expect, it } from 'vitest'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { getVariablesForCollection } from '../../model/graph/variables/variables'
import { formatRegistry } from '../format-registry'
import { readPenDocument } from './read-pen-document'
import { BOARD } from './test-support'

const open = (document: unknown) => readPenDocument(JSON.stringify(document))
const named = (graph: SceneGraph, name: string) => [...graph.nodes.values()].filter((node) => node.name === name)
const one = (graph: SceneGraph, name: string) => named(graph, name)[0] as SceneNode

describe('readPenDocument', () => {
  it('opens a hand-written board through the registry', async () => {
    const { graph, sourceFormat } = await formatRegistry.readDocument({ name: 'board.pen', data: new TextEncoder().encode(JSON.stringify(BOARD)) })
    expect(sourceFormat).toBe('pen')
    expect(graph.getPages(true).map((page) => page.name)).toEqual(['Landing'])

    const [collection, ...others] = [...graph.variableCollections.values()]
    expect(others).toEqual([])
    expect(collection?.name).toBe('Variables')
    expect(collection?.modes.map((mode) => mode.name)).toEqual(['Light', 'Dark'])
    const [light, dark] = collection!.modes.map((mode) => mode.modeId)
    const brand = getVariablesForCollection(graph, collection!.id).find((variable) => variable.name === '--brand')!
    expect(brand.type).toBe('COLOR')
    expect(brand.valuesByMode[light!]).toMatchObject({ r: 1, g: 0, b: 0 })
    expect(brand.valuesByMode[dark!]).toMatchObject({ r: 0, g: 0, b: 1 })

    const card = graph.getNode('card')!
    expect(card).toMatchObject({ type: 'COMPONENT', layoutMode: 'VERTICAL', itemSpacing: 12 })
    expect(card.boundVariables['fills/0/color']).toBe(brand.id)
    expect(card.fills[0]?.color).toMatchObject({ r: 1, g: 0, b: 0 })

    // The instance sits in the dark theme, so its bound fill takes the dark value.
    const instance = graph.getNode('card-1')!
    expect(instance).toMatchObject({ type: 'INSTANCE', componentId: 'card', width: 200, height: 120, layoutMode: 'VERTICAL' })
    expect(instance.fills[0]?.color).toMatchObject({ r: 0, g: 0, b: 1 })
    const [title] = graph.getChildren(instance.id)
    expect(title).toMatchObject({ type: 'TEXT', text: 'Pricing', componentId: 'title' })
    expect(graph.getNode('title')?.text).toBe('Title')

    expect(named(graph, 'make it pop')).toEqual([])
    expect(graph.getNode('ask')).toBeUndefined()
    expect(graph.getNode('hidden')).toBeUndefined()

    const first = one(graph, 'First twin')
    const second = one(graph, 'Second twin')
    expect(first).toMatchObject({ id: 'twin', type: 'RECTANGLE' })
    expect(second.type).toBe('ELLIPSE')
    expect(second.id).not.toBe('twin')
    expect(graph.getChildren('board').map((node) => node.name)).toEqual(['Card', 'frame', 'First twin', 'Second twin'])
  })

  it('serves references through the first node of an id, whatever id it got', () => {
    const graph = open({
      children: [
        { id: 'x', type: 'frame', reusable: true, name: 'Button', width: 120, children: [{ id: 'label', type: 'text', name: 'Label', content: 'Go' }] },
        { id: 'x', type: 'frame', reusable: true, name: 'Impostor' },
        { id: 'i', type: 'ref', ref: 'x' },
      ],
    })
    expect(graph.getNode('i')?.componentId).toBe('x')
    expect(graph.getChildren('i').map((node) => node.text)).toEqual(['Go'])
  })

  it.each([
    ['an id a graph record already uses', (graph: SceneGraph) => graph.rootId],
    ['a key that reaches a prototype', () => '__proto__'],
    ['an id with a slash', () => 'a/b'],
  ])('gives a fresh id for %s', (_case, idOf) => {
    const probe = open({ children: [] })
    const id = idOf(probe)
    const graph = open({ children: [{ id, type: 'rectangle', name: 'R' }] })
    const node = one(graph, 'R')
    expect(node).toBeDefined()
    expect(node.id === id && id !== graph.rootId).toBe(false)
    expect(graph.getNode(graph.rootId)?.type).toBe('FRAME')
  })

  it('keeps a single mode "Default" without themes and fills missing modes from the first', () => {
    const graph = open({ variables: { '--space': { type: 'number', value: 4 }, '--label': { type: 'string', value: 'Hi' } }, children: [] })
    const collection = [...graph.variableCollections.values()][0]!
    expect(collection.modes.map((mode) => mode.name)).toEqual(['Default'])
    expect(getVariablesForCollection(graph, collection.id).map((variable) => [variable.type, Object.values(variable.valuesByMode)])).toEqual([
      ['FLOAT', [4]],
      ['STRING', ['Hi']],
    ])
  })

  it('sizes text without width outside auto layout from its characters and reads sizes and weights', () => {
    const graph = open({
      children: [
        {
          type: 'frame',
          children: [
            { type: 'text', name: 'Loose', content: 'Hello', fontSize: 20, fontWeight: 'bold' },
            { type: 'frame', name: 'Row', layout: 'row', children: [{ type: 'rectangle', name: 'Grow', width: 'fill_container', height: 'fill_container' }] },
          ],
        },
      ],
    })
    expect(one(graph, 'Loose')).toMatchObject({ textAutoResize: 'NONE', width: 5 * 20 * 0.65, height: 24, fontWeight: 700 })
    expect(one(graph, 'Row')).toMatchObject({ layoutMode: 'HORIZONTAL', primaryAxisSizing: 'HUG', counterAxisSizing: 'HUG' })
    expect(one(graph, 'Grow')).toMatchObject({ layoutGrow: 1, layoutAlignSelf: 'STRETCH' })
  })

  it('scales a path to its box', () => {
    const graph = open({ children: [{ type: 'frame', children: [{ type: 'path', name: 'Tick', width: 20, height: 10, geometry: 'M0 0 L10 10 L0 10 Z' }] }] })
    const network = one(graph, 'Tick').vectorNetwork!
    expect(network.vertices).toEqual([{ x: 0, y: 0 }, { x: 20, y: 10 }, { x: 0, y: 10 }])
    expect(network.regions).toHaveLength(1)
  })

  it.each(['{"children": [', '[1, 2]', 'null'])('fails on %s with its own message', (source) => {
    expect(() => readPenDocument(source)).toThrow(/^Invalid \.pen document: /)
  })
})
