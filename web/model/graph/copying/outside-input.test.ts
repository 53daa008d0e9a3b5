import { describe, expect, it, test } from 'vitest'
import { hashImageBytes } from '../nodes/hash-image-bytes'
import { insertOutsideImages, insertOutsideNodes, sanitizeNodeFields } from './outside-input'
import { DEFAULT_INPUT_LIMITS } from './outside-values'
import { SceneGraph } from '../tree/scene-graph'
import { getInstances } from '../components/instances'

describe('sanitizeNodeFields', () => {
  test.each([
    ['structure', { id: '1:1', parentId: '1:0', childIds: ['1:2'], name: 'A' }, { name: 'A' }],
    ['a recorded picture and the source', { textPicture: [1, 2], source: { id: 'x' }, name: 'A' }, { name: 'A' }],
    ['unknown fields', { name: 'A', evil: () => 1, onclick: 'x' }, { name: 'A' }],
    ['values of the wrong kind', { opacity: '1', visible: 'yes', name: 5, fills: 'red', type: 'SCRIPT' }, {}],
    ['numbers that are not finite', { x: Infinity, y: Number.NaN, rotation: 45 }, { rotation: 45 }],
    ['negative and huge sizes', { width: -5, height: 1e300, x: -1e300 }, { width: 0, height: 1e7, x: -1e7 }],
    ['list entries that are not records', { fills: [1, 'a', null, { type: 'SOLID' }], dashPattern: [4, 'x', 2] }, { fills: [{ type: 'SOLID' }], dashPattern: [4, 2] }],
    ['a vector network that does not hold together', { vectorNetwork: { vertices: [], segments: [{ start: 0, end: 9 }], regions: [] } }, {}],
    ['geometry without real bytes', { fillGeometry: [{ windingRule: 'NONZERO', commandsBlob: 'AAAA' }, { windingRule: 'EVENODD', commandsBlob: [1, 0, 0, 0, 0, 0, 0, 0, 0] }] }, { fillGeometry: [{ windingRule: 'EVENODD', commandsBlob: new Uint8Array([1, 0, 0, 0, 0, 0, 0, 0, 0]) }] }],
  ])('leaves out %s', (_name, input, expected) => {
    expect(sanitizeNodeFields(input)).toEqual(expected)
  })

  it('keeps outside keys in null-prototype maps and never touches a prototype', () => {
    const input = JSON.parse('{"boundVariables": {"__proto__": "v1", "width": "v2", "x": 3}, "fills": [{"type": "SOLID", "__proto__": {"polluted": true}}]}')
    const fields = sanitizeNodeFields(input)
    expect(Object.getPrototypeOf(fields.boundVariables)).toBeNull()
    expect(Object.entries(fields.boundVariables!)).toEqual([
      ['__proto__', 'v1'],
      ['width', 'v2'],
    ])
    expect(Object.getPrototypeOf(fields.fills![0])).toBe(Object.prototype)
    expect(({} as Record<string, unknown>).polluted).toBeUndefined()
  })

  it('cuts strings and lists to the limits', () => {
    const limits = { ...DEFAULT_INPUT_LIMITS, maxStringLength: 3, maxEntries: 2 }
    const fields = sanitizeNodeFields({ name: 'abcdef', exportSettings: [{}, {}, {}] }, limits)
    expect(fields).toEqual({ name: 'abc', exportSettings: [{}, {}] })
  })

  it('reads overrides from their JSON form', () => {
    const fields = sanitizeNodeFields({ instanceOverrides: { self: [['fills', { defined: true, value: true }]], descendants: 'x' } })
    expect([...fields.instanceOverrides!.self]).toEqual([['fills', true]])
  })
})

describe('insertOutsideNodes', () => {
  const pasted = [
    { id: '5:1', type: 'COMPONENT', name: 'Chip', children: [{ id: '5:2', type: 'TEXT', text: 'Hi' }] },
    {
      id: '5:3',
      type: 'INSTANCE',
      componentId: '5:1',
      instanceOverrides: { self: [], descendants: [['5:4', [['text', { defined: true, value: 'Yo' }]]]] },
      children: [{ id: '5:4', type: 'TEXT', componentId: '5:2', childIds: ['0:1'], parentId: '0:1' }],
    },
    { type: 'NOT_A_TYPE', children: [{ type: 'RECTANGLE' }] },
    'junk',
  ]

  it('creates the records with fresh ids and keeps the references among them', () => {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!.id
    const created: string[] = []
    graph.onNodeEvents({ created: (node) => created.push(node.id) })
    const [chip, instance] = insertOutsideNodes(graph, page, pasted)
    expect(created).toHaveLength(4)
    for (const id of created) expect(id.startsWith('5:')).toBe(false)
    const copy = graph.getChildren(instance!)[0]!
    expect(graph.getNode(instance!)).toMatchObject({ componentId: chip, childIds: [copy.id], parentId: page })
    expect(copy).toMatchObject({ componentId: graph.getNode(chip!)!.childIds[0], childIds: [], parentId: instance })
    expect([...graph.getNode(instance!)!.instanceOverrides.descendants.keys()]).toEqual([copy.id])
    expect(getInstances(graph, chip!).map((node) => node.id)).toEqual([instance])
  })

  test.each([
    ['a missing parent', 'nope', pasted, []],
    ['input that is no list', 'page', { type: 'FRAME' }, []],
  ])('creates nothing for %s', (_name, parent, input, expected) => {
    const graph = new SceneGraph()
    const before = graph.nodes.size
    expect(insertOutsideNodes(graph, parent === 'page' ? graph.getPages()[0]!.id : parent, input)).toEqual(expected)
    expect(graph.nodes.size).toBe(before)
  })

  test.each([
    ['depth', { maxTreeDepth: 50 }, 50],
    ['node', { maxNodes: 30 }, 30],
  ])('stops at the %s limit of a deeply nested input without failing', (_name, limit, expected) => {
    const graph = new SceneGraph()
    let deep: Record<string, unknown> = { type: 'FRAME' }
    for (let k = 0; k < 10_000; k++) deep = { type: 'FRAME', children: [deep] }
    insertOutsideNodes(graph, graph.getPages()[0]!.id, [deep], { ...DEFAULT_INPUT_LIMITS, ...limit })
    expect(graph.nodes.size).toBe(2 + expected)
  })
})

describe('insertOutsideImages', () => {
  // SHA-1 of the three bytes "abc".
  const abc = 'a9993e364706816aba3e25717850c26c9cd0d89d'

  it('takes only images whose key is the digest of their bytes, and never replaces one', async () => {
    const graph = new SceneGraph()
    const bytes = new TextEncoder().encode('abc')
    const refused = await insertOutsideImages(graph, {
      [abc]: Array.from(bytes),
      ['b'.repeat(40)]: bytes,
      'not-a-key': bytes,
    })
    expect(refused).toEqual(['b'.repeat(40), 'not-a-key'])
    expect(graph.images.get(abc)).toEqual(bytes)
    expect(await insertOutsideImages(graph, new Map([[abc, new Uint8Array([1])]]))).toEqual([abc])
    expect(graph.images.get(abc)).toEqual(bytes)
  })

  it("takes images keyed the way this editor keys them, so its own copies paste with their pictures", async () => {
    const graph = new SceneGraph()
    const bytes = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 1, 2, 3])
    expect(await insertOutsideImages(graph, [[hashImageBytes(bytes), bytes]])).toEqual([])
    expect(graph.images.get(hashImageBytes(bytes))).toEqual(bytes)
  })
})
