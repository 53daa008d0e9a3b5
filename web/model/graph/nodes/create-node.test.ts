import { describe, expect, it } from 'vitest'
import { cloneNodeRecord, CONTAINER_TYPES, createNodeSource, createSceneNode, SCENE_NODE_TYPES } from './create-node'
import type { SceneNode, SceneNodeType } from './node-types'
import { NO_OVERRIDES, setOverride } from '../components/instance-overrides'

let counter = 0
const nextId = (): string => `0:${++counter}`

describe('createSceneNode', () => {
  it.each([
    ['CANVAS', 'Canvas'],
    ['FRAME', 'Frame'],
    ['GROUP', 'Group'],
    ['SECTION', 'Section'],
    ['RECTANGLE', 'Rectangle'],
    ['ROUNDED_RECTANGLE', 'Rounded_rectangle'],
    ['ELLIPSE', 'Ellipse'],
    ['LINE', 'Line'],
    ['STAR', 'Star'],
    ['POLYGON', 'Polygon'],
    ['VECTOR', 'Vector'],
    ['TEXT', 'Text'],
    ['BOOLEAN_OPERATION', 'Boolean_operation'],
    ['COMPONENT', 'Component'],
    ['COMPONENT_SET', 'Component_set'],
    ['INSTANCE', 'Instance'],
    ['CONNECTOR', 'Connector'],
    ['SHAPE_WITH_TEXT', 'Shape_with_text'],
  ] as [SceneNodeType, string][])('%s is named %s and has every field at its default', (type, name) => {
    const node = createSceneNode(nextId, type)
    expect(node.name).toBe(name)
    expect(Object.getPrototypeOf(node)).toBe(Object.prototype)
    expect(Object.keys(node)).toHaveLength(141)
    expect(node).toMatchObject({
      type,
      parentId: null,
      childIds: [],
      x: 0,
      y: 0,
      width: 100,
      height: 100,
      opacity: 1,
      blendMode: 'PASS_THROUGH',
      visible: true,
      strokeMiterLimit: 4,
      fontSize: 14,
      fontFamily: 'Inter',
      fontWeight: 400,
      textDecorationSkipInk: true,
      autoRename: true,
      pointCount: 5,
      starInnerRadius: 0.38,
      componentId: null,
    })
    expect(node.fills).toEqual(
      type === 'TEXT' ? [{ type: 'SOLID', color: { r: 0, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }] : [],
    )
    expect(node.instanceOverrides.self.size + node.instanceOverrides.descendants.size).toBe(0)
    expect(node.source).toEqual(createNodeSource())
    expect('booleanOperation' in node).toBe(false)
  })

  it('lists every type once, and exactly the container types may have children', () => {
    expect(new Set(SCENE_NODE_TYPES).size).toBe(18)
    expect([...CONTAINER_TYPES].sort()).toEqual(
      ['BOOLEAN_OPERATION', 'CANVAS', 'COMPONENT', 'COMPONENT_SET', 'FRAME', 'GROUP', 'INSTANCE', 'SECTION'],
    )
  })

  it.each(SCENE_NODE_TYPES)('gives every %s its own children and records at any depth, and empty lists and maps that cannot change', (type) => {
    const objectsOf = (value: unknown, path: string, into: Map<object, string>): Map<object, string> => {
      if (typeof value !== 'object' || value === null) return into
      into.set(value, path)
      const entries = value instanceof Map ? [...value] : Object.entries(value)
      for (const [key, item] of entries) objectsOf(item, `${path}.${String(key)}`, into)
      return into
    }
    const first = createSceneNode(nextId, type)
    first.childIds.push('0:1')
    const second = createSceneNode(nextId, type)
    const firstObjects = objectsOf(first, 'node', new Map())
    const shared = [...objectsOf(second, 'node', new Map())].filter(([object]) => firstObjects.has(object))
    // Empty lists and maps, and the overrides of nodes that are not instances, are shared by every new node; a
    // write into one fails instead of reaching other nodes.
    const sharedOverrides = new Set<object>([NO_OVERRIDES, NO_OVERRIDES.self, NO_OVERRIDES.descendants])
    const unchangeable = (object: object) => (Object.keys(object).length === 0 && Object.isFrozen(object)) || sharedOverrides.has(object)
    expect(shared.filter(([object]) => !unchangeable(object))).toEqual([])
    expect(() => (second.strokes as unknown[]).push({})).toThrow(TypeError)
    expect(() => ((second.boundVariables as Record<string, string>).opacity = '1:2')).toThrow(TypeError)
    expect(() => ((second.source.fig.rawNodeFields as Record<string, unknown>).mask = true)).toThrow(TypeError)
    expect(first.boundVariables).toEqual({})
    expect(first.source.fig.rawNodeFields).toEqual({})
    const recordOverride = () => setOverride(second.instanceOverrides, second.id, 'other', 'name', 'x')
    if (type === 'INSTANCE') expect(recordOverride).not.toThrow()
    else expect(recordOverride).toThrow(TypeError)
    expect(second.strokes).toEqual([])
    expect(second.childIds).toEqual([])
    expect(second.fills).toHaveLength(type === 'TEXT' ? 1 : 0)
  })

  it('calls the id source once, first, even when the overrides carry an id', () => {
    const calls: string[] = []
    const node = createSceneNode(() => (calls.push('id'), '0:99'), 'FRAME', { id: '5:5', name: 'Card' })
    expect(calls).toEqual(['id'])
    expect(node.id).toBe('5:5')
    expect(node.name).toBe('Card')
  })

  it('takes the caller lists as they are and stores unknown keys', () => {
    const fills = [{ type: 'SOLID' as const, color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }]
    const node = createSceneNode(nextId, 'RECTANGLE', { fills, booleanOperation: 'UNION', ...{ extra: 1 } })
    expect(node.fills).toBe(fills)
    expect((node as unknown as Record<string, unknown>).extra).toBe(1)
  })

  it('keeps maps free of the object prototype', () => {
    const node = createSceneNode(nextId, 'FRAME')
    expect(node.boundVariables.toString).toBeUndefined()
    expect(node.source.fig.rawNodeFields.constructor).toBeUndefined()
  })
})

describe('cloneNodeRecord', () => {
  const withoutOpacity = () => {
    const node: Partial<SceneNode> = createSceneNode(nextId, 'FRAME')
    delete node.opacity
    return node as SceneNode
  }
  it.each([
    ['a node whose every field holds a value of its own', () => {
      const node = createSceneNode(nextId, 'TEXT')
      for (const key of Object.keys(node)) (node as unknown as Record<string, unknown>)[key] = { of: key }
      return node
    }],
    ['a boolean operation, with a field of its type', () => createSceneNode(nextId, 'BOOLEAN_OPERATION', { booleanOperation: 'SUBTRACT' })],
    ['a record missing a field', withoutOpacity],
  ])('copies %s as a spread would: the same fields in the same order, each value the same', (_, make) => {
    const node = make()
    const copy = cloneNodeRecord(node)
    expect(copy).not.toBe(node)
    expect(Object.getPrototypeOf(copy)).toBe(Object.prototype)
    expect(Object.keys(copy)).toEqual(Object.keys(node))
    for (const key of Object.keys(node) as (keyof SceneNode)[]) expect(copy[key], key).toBe(node[key])
  })
})
