import { describe, expect, it } from 'vitest'
import { recordCloneOrigin, sameCloneOrigin } from '../components/clone-lineage'
import { copyNodeFields, copyNodeRecord } from './copy-node'
import { createSceneNode } from '../nodes/create-node'
import type { NodeChanges, SceneNode } from '../nodes/node-types'
import type { Fill } from '../nodes/paint-types'

let counter = 0
const nextId = (): string => `1:${++counter}`

function richNode(): SceneNode {
  const gradient: Fill = {
    type: 'GRADIENT_LINEAR',
    color: { r: 0, g: 0, b: 0, a: 1 },
    opacity: 1,
    visible: true,
    gradientStops: [{ color: { r: 1, g: 0, b: 0, a: 1 }, position: 0 }],
    gradientTransform: { m00: 1, m01: 0, m02: 0, m10: 0, m11: 1, m12: 0 },
  }
  const node = createSceneNode(nextId, 'VECTOR', {
    componentId: '9:9',
    fills: [gradient],
    strokes: [{ color: { r: 0, g: 0, b: 1, a: 1 }, weight: 2, opacity: 1, visible: true, align: 'CENTER', dashPattern: [4, 2] }],
    fillGeometry: [{ windingRule: 'NONZERO', commandsBlob: new Uint8Array([1, 0, 0, 0, 0, 0, 0, 0, 0]) }],
    vectorNetwork: {
      vertices: [{ x: 0, y: 0 }, { x: 10, y: 0 }],
      segments: [{ start: 0, end: 1, tangentStart: { x: 0, y: 0 }, tangentEnd: { x: 0, y: 0 } }],
      regions: [],
    },
    boundVariables: Object.assign(Object.create(null), { opacity: 'var:1' }),
    instanceOverrides: { self: new Map(), descendants: new Map([['2:2', new Map<string, unknown>([['fills', [{ nested: { v: 1 } }]]])]]) },
  })
  node.source.id = '12:34'
  return node
}

describe('copyNodeFields', () => {
  it('never returns the structural fields', () => {
    const copy = copyNodeFields(richNode(), null)
    expect(copy).not.toHaveProperty('id')
    expect(copy).not.toHaveProperty('parentId')
    expect(copy).not.toHaveProperty('childIds')
  })

  it.each([
    ['null keeps the componentId and a copy of the source', null, '9:9', '12:34'],
    ['a component id replaces it and empties the source', '7:7', '7:7', null],
  ])('%s', (_case, componentId, expectedComponent, expectedSourceId) => {
    const node = richNode()
    const copy = copyNodeFields(node, componentId)
    expect(copy.componentId).toBe(expectedComponent)
    expect(copy.source?.id).toBe(expectedSourceId)
    expect(copy.source).not.toBe(node.source)
  })

  it('makes a deep copy that later edits of the copy cannot reach', () => {
    const node = richNode()
    const copy = copyNodeFields(node, null) as SceneNode
    ;(copy.fills as Fill[]).push(copy.fills[0] as Fill)
    ;(copy.fills[0] as Fill).color.r = 0.5
    ;(copy.fills[0]?.gradientStops?.[0] as { position: number }).position = 0.9
    ;(copy.strokes[0]?.dashPattern as number[])[0] = 99
    ;(copy.fillGeometry[0] as { commandsBlob: Uint8Array }).commandsBlob[1] = 7
    ;(copy.vectorNetwork?.segments[0]?.tangentStart as { x: number }).x = 3
    ;(copy.boundVariables as Record<string, string>).opacity = 'var:2'
    ;((copy.instanceOverrides.descendants.get('2:2')?.get('fills') as { nested: { v: number } }[])[0] as { nested: { v: number } }).nested.v = 2

    expect(node.fills).toHaveLength(1)
    expect(node.fills[0]?.color.r).toBe(0)
    expect(node.fills[0]?.gradientStops?.[0]?.position).toBe(0)
    expect(node.strokes[0]?.dashPattern).toEqual([4, 2])
    expect(node.fillGeometry[0]?.commandsBlob[1]).toBe(0)
    expect(node.vectorNetwork?.segments[0]?.tangentStart.x).toBe(0)
    expect(node.boundVariables.opacity).toBe('var:1')
    expect(node.instanceOverrides.descendants.get('2:2')?.get('fills')).toEqual([{ nested: { v: 1 } }])
  })

  it('records the lineage of copied lists through copies of copies, but not for lists built anew', () => {
    const node = richNode()
    const copy = copyNodeFields(node, null) as SceneNode
    const copyOfCopy = copyNodeFields(copy, null) as SceneNode
    expect(copy.fills).not.toBe(node.fills)
    expect(sameCloneOrigin(node.fills, copy.fills)).toBe(true)
    expect(sameCloneOrigin(node.fills, copyOfCopy.fills)).toBe(true)
    expect(sameCloneOrigin(node.fills, structuredClone(node.fills))).toBe(false)
    expect(recordCloneOrigin(node.strokes, copy.strokes)).toBe(copy.strokes)
  })

  it('gives an empty list a new empty list', () => {
    const node = createSceneNode(nextId, 'RECTANGLE')
    const copy = copyNodeFields(node, null)
    expect(copy.fills).toEqual([])
    expect(copy.fills).not.toBe(node.fills)
  })

  it('shares lists in fig-import mode but copies maps, overrides and gives an empty source', () => {
    const node = richNode()
    const copy = copyNodeFields(node, '3:3', 'fig-import')
    expect(copy.fills).toBe(node.fills)
    expect(copy.vectorNetwork).toBe(node.vectorNetwork)
    expect(copy.instanceOverrides).not.toBe(node.instanceOverrides)
    expect(copy.boundVariables).not.toBe(node.boundVariables)
    expect(copy.boundVariables).toEqual({ opacity: 'var:1' })
    expect(copy.source?.id).toBeNull()
  })

  it('copies a partial record without failing: some lists stay missing, others become empty', () => {
    const partial = { type: 'RECTANGLE', name: 'Bare', fills: [null], vectorNetwork: 'garbage' } as unknown as SceneNode
    const copy = copyNodeFields(partial, null) as NodeChanges
    expect(copy).not.toHaveProperty('strokes')
    expect(copy).not.toHaveProperty('dashPattern')
    expect(copy.pluginData).toEqual([])
    expect(copy.exportSettings).toEqual([])
    expect(copy.fills).toEqual([null])
    expect(copy.vectorNetwork).toBe('garbage')
    expect(copy.boundVariables).toEqual({})
  })
})

describe('copyNodeRecord', () => {
  it.each([
    ['deep', null],
    ['deep', '7:7'],
    ['fig-import', '7:7'],
  ] as const)('is the %s copy of the fields (component %s) under a new id, outside any tree', (mode, componentId) => {
    const node = Object.assign(richNode(), { parentId: '5:5', childIds: ['6:6'] })
    const record = copyNodeRecord(node, '8:8', componentId, mode)
    expect(record).toEqual({ ...copyNodeFields(node, componentId, mode), id: '8:8', type: node.type, parentId: null, childIds: [] })
    expect(Object.keys(record)).toEqual(Object.keys(node))
    expect(node.childIds).toEqual(['6:6'])
    expect(record.instanceOverrides).not.toBe(node.instanceOverrides)
    expect(record.boundVariables).not.toBe(node.boundVariables)
  })
})
