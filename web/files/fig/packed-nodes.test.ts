import { expect, test } from 'vitest'
import { createSceneNode } from '../../model/graph/nodes/create-node'
import type { NodeChanges, SceneNode, SceneNodeType } from '../../model/graph/nodes/node-types'
import { packNodes, unpackNodes } from './packed-nodes'
import { PackedReader, PackedWriter, SentBytes } from './packed-values'

let counter = 0
const made = (type: SceneNodeType, fields: NodeChanges = {}) => createSceneNode(() => `0:${++counter}`, type, fields)
const dict = (entries: Record<string, string>) => Object.assign(Object.create(null) as Record<string, string>, entries)

function sent(nodes: SceneNode[]): SceneNode[] {
  const writer = new PackedWriter(new SentBytes())
  packNodes(nodes, writer)
  return unpackNodes(new PackedReader(structuredClone(writer.finish()), []))
}

test.each<[string, () => SceneNode]>([
  ['a text without paints, unlike a new text', () => made('TEXT', { fills: [], text: 'Hi', fontSize: 12 })],
  ['a field new nodes lack', () => made('BOOLEAN_OPERATION', { booleanOperation: 'EXCLUDE' })],
  ['file keys in maps without a prototype', () => made('INSTANCE', { boundVariables: dict({ ['__proto__']: '1:2', opacity: '1:3' }), componentId: '0:1' })],
  [
    'instance overrides and a kept file record with blob bytes',
    () => {
      const node = made('INSTANCE')
      node.instanceOverrides.self.set('fills', true)
      node.source.format = 'fig'
      node.source.id = '1:40'
      node.source.fig.rawNodeFields = Object.assign(Object.create(null) as Record<string, unknown>, { fillGeometry: [{ commandsBlob: { __zavezaDudoveFigmaBlob: new Uint8Array([1, 2]) } }] })
      node.source.fig.rawTransform = { m00: 1, m01: 0, m02: 5, m10: 0, m11: 1, m12: 6 }
      return node
    },
  ],
  ['the defaults of a frame in a tree', () => Object.assign(made('FRAME'), { parentId: '0:1', childIds: ['0:7', '0:8'] })],
])('%s arrives as it was sent', (_, make) => {
  const node = make()
  const [copy] = sent([node])
  expect(copy).toEqual(node)
  expect(Object.keys(copy!)).toEqual(Object.keys(node))
  for (const field of ['boundVariables', 'componentPropertyValues', 'variableModes', 'componentPropertyAssignments'] as const) {
    expect(Object.getPrototypeOf(copy![field])).toBeNull()
  }
})

test('a stored text picture is never sent: pictures are only made by our own renderer', () => {
  const [copy] = sent([made('TEXT', { textPicture: new Uint8Array([1, 2, 3]) })])
  expect(copy!.textPicture).toBeNull()
})
