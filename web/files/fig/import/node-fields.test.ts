import { describe, expect, test } from 'vitest'
import { nodeFieldsOf, sceneTypeOf } from './node-fields'
import { placementOf } from './placement'
import { weightFromStyle, styleRunsOf } from './text-fields'
import { decodeVectorNetworkBlob } from './vector-network-blob'
import { paintToFill } from './paints'

describe('sceneTypeOf', () => {
  test.each([
    [{ type: 'FRAME' }, 'FRAME'],
    [{ type: 'FRAME', resizeToFit: true }, 'GROUP'],
    [{ type: 'FRAME', resizeToFit: true, stackMode: 'VERTICAL' }, 'FRAME'],
    [{ type: 'FRAME', componentPropDefs: [{ type: 'VARIANT' }] }, 'COMPONENT_SET'],
    [{ type: 'FRAME', pluginData: [{ pluginID: 'vask-orel', key: 'nodeType', value: 'COMPONENT_SET' }] }, 'COMPONENT_SET'],
    [{ type: 'SYMBOL' }, 'COMPONENT'],
    [{ type: 'REGULAR_POLYGON' }, 'POLYGON'],
    [{ type: 'TEXT_PATH' }, 'TEXT'],
    [{ type: 'STICKY' }, 'RECTANGLE'],
    [{}, 'RECTANGLE'],
  ])('%o becomes %s', (change, type) => {
    expect(sceneTypeOf(change)).toBe(type)
  })
})

describe('placementOf', () => {
  const close = (value: Record<string, unknown>) =>
    Object.fromEntries(Object.entries(value).map(([k, v]) => [k, typeof v === 'number' ? Math.round(v * 1e6) / 1e6 : v]))

  test.each([
    ['no transform', undefined, { x: 0, y: 0, rotation: 0, flipX: false }],
    ['a translation', { m00: 1, m01: 0, m02: 10, m10: 0, m11: 1, m12: 20 }, { x: 10, y: 20, rotation: 0, flipX: false }],
    // 90° clockwise about the box centre (40 × 20 box at 100, 100): the origin lands at the top-right.
    ['a quarter turn', { m00: 0, m01: -1, m02: 130, m10: 1, m11: 0, m12: 90 }, { x: 100, y: 100, rotation: 90, flipX: false }],
    ['a horizontal mirror', { m00: -1, m01: 0, m02: 140, m10: 0, m11: 1, m12: 100 }, { x: 100, y: 100, rotation: 0, flipX: true }],
    ['a vertical mirror', { m00: 1, m01: 0, m02: 100, m10: 0, m11: -1, m12: 120 }, { x: 100, y: 100, rotation: 180, flipX: true }],
  ])('%s', (_, transform, expected) => {
    expect(close({ ...placementOf({ x: 40, y: 20 }, transform) })).toEqual({ ...expected, width: 40, height: 20, flipY: false })
  })

  test('a missing size is 100 × 100', () => {
    expect(placementOf(undefined, undefined)).toMatchObject({ width: 100, height: 100 })
  })
})

test.each([
  ['Regular', 400], ['Bold Italic', 700], ['SemiBold', 600], ['Semi Bold', 600], ['Extra Light', 200],
  ['ExtraBold Oblique', 800], ['Heavy', 900], ['Book', 400], ['700', 700], ['Display 300', 400], ['Wide', 400],
])('weightFromStyle(%s) = %d', (style, weight) => {
  expect(weightFromStyle(style)).toBe(weight)
})

describe('paintToFill', () => {
  test('a colour bound to a variable takes the variable colour with the paint’s own alpha', () => {
    const paint = { type: 'SOLID', color: { r: 0, g: 0, b: 0, a: 0.5 }, colorVar: { value: { alias: { guid: { sessionID: 1, localID: 9 } } } } }
    const fill = paintToFill(paint, () => ({ r: 1, g: 0.5, b: 0, a: 0.25 }))
    expect(fill).toMatchObject({ color: { r: 1, g: 0.5, b: 0, a: 0.5 }, opacity: 0.25 })
  })

  test.each([
    [new Uint8Array(20).fill(0xab), 'ab'.repeat(20)],
    ['CD'.repeat(20), 'cd'.repeat(20)],
    ['../../evil', undefined],
    [new Uint8Array(3), undefined],
  ])('an image hash %o becomes the key %s', (hash, key) => {
    expect(paintToFill({ type: 'IMAGE', image: { hash } }).imageHash).toBe(key)
  })
})

describe('styleRunsOf', () => {
  const table = [
    { styleID: 1, fontName: { family: 'Inter', style: 'Bold', postscript: '' } },
    { styleID: 2, fontSize: 20, letterSpacing: { value: 10, units: 'PERCENT' } },
    { styleID: 3 },
  ]
  test('runs of equal ids; id 0, empty styles and characters past the id list belong to no run', () => {
    const runs = styleRunsOf({ characters: 'abcdefghij', characterStyleIDs: [0, 1, 1, 2, 3, 3, 0, 1], styleOverrideTable: table }, 14)
    expect(runs).toEqual([
      { start: 1, length: 2, style: { fontFamily: 'Inter', fontWeight: 700, italic: false } },
      { start: 3, length: 1, style: { fontSize: 20, letterSpacing: 2 } },
      { start: 7, length: 1, style: { fontFamily: 'Inter', fontWeight: 700, italic: false } },
    ])
  })
})

function networkBlob(vertices: [number, number, number][], segments: [number, number][], regions: [number, number[][]][]) {
  const words: ['u' | 'f', number][] = [['u', vertices.length], ['u', segments.length], ['u', regions.length]]
  for (const [style, x, y] of vertices) words.push(['u', style], ['f', x], ['f', y])
  for (const [start, end] of segments) words.push(['u', 0], ['u', start], ['f', 0], ['f', 0], ['u', end], ['f', 0], ['f', 0])
  for (const [winding, loops] of regions) {
    words.push(['u', winding], ['u', loops.length])
    for (const loop of loops) words.push(['u', loop.length], ...loop.map((i): ['u', number] => ['u', i]))
  }
  const view = new DataView(new ArrayBuffer(words.length * 4))
  words.forEach(([kind, value], i) => (kind === 'u' ? view.setUint32(i * 4, value, true) : view.setFloat32(i * 4, value, true)))
  return new Uint8Array(view.buffer)
}

describe('decodeVectorNetworkBlob', () => {
  const blob = networkBlob([[0, 0, 0], [7, 10, 0], [0, 10, 10]], [[0, 1], [1, 2], [2, 0]], [[0, [[0, 1, 2]]], [1, [[2]]]])

  test('vertices with their styles, segments and regions', () => {
    const network = decodeVectorNetworkBlob(blob, [{ styleID: 7, handleMirroring: 'ANGLE', strokeCap: 'ROUND' }])
    expect(network.vertices[1]).toEqual({ x: 10, y: 0, handleMirroring: 'ANGLE', strokeCap: 'ROUND' })
    expect(network.segments[2]).toMatchObject({ start: 2, end: 0 })
    expect(network.regions).toEqual([
      { windingRule: 'EVENODD', loops: [[0, 1, 2]] },
      { windingRule: 'NONZERO', loops: [[2]] },
    ])
  })

  test.each([
    ['cut short', blob.subarray(0, blob.length - 4)],
    ['a huge count', networkBlob([], [], []).map((byte, i) => (i < 4 ? 0xff : byte))],
    ['a segment to a missing vertex', networkBlob([[0, 0, 0]], [[0, 5]], [])],
  ])('refuses a blob %s', (_, bad) => {
    expect(() => decodeVectorNetworkBlob(bad)).toThrow()
  })

  test('an undecodable network becomes null on the node, and fill paths keep their own winding', () => {
    const fields = nodeFieldsOf(
      { type: 'VECTOR', vectorData: { vectorNetworkBlob: 0 }, fillGeometry: [{ windingRule: 'ODD', commandsBlob: 1 }, { commandsBlob: 9 }] },
      { blobs: [new Uint8Array([1, 2, 3]), new Uint8Array([1, 0, 0, 0, 0, 0, 0, 0, 0])] },
    )
    expect(fields.vectorNetwork).toBeNull()
    expect(fields.fillGeometry?.map((path) => path.windingRule)).toEqual(['EVENODD'])
  })
})

describe('nodeFieldsOf', () => {
  test('export settings: own plugin data when every entry is valid, else the file’s, clamped', () => {
    const own = nodeFieldsOf({ pluginData: [{ pluginID: 'brivel-design', key: 'exportSettings', value: '[{"scale":5000,"format":"webp"}]' }] }, { blobs: [] })
    expect(own.exportSettings).toEqual([{ scale: 1024, format: 'webp' }])
    const file = nodeFieldsOf(
      { exportSettings: [{ imageType: 'JPEG', constraint: { type: 'CONTENT_SCALE', value: 2 } }, { imageType: 'HEIF' }] },
      { blobs: [] },
    )
    expect(file.exportSettings).toEqual([{ scale: 2, format: 'jpg' }])
  })

  test('keys from the file land in maps without a prototype', () => {
    const fields = nodeFieldsOf(
      { name: '__proto__=x, size=Large', pluginData: [{ pluginID: 'brivel-design', key: 'boundVariables', value: '{"__proto__":"1:2","opacity":"1:3"}' }] },
      { blobs: [] },
    )
    expect(Object.getPrototypeOf(fields.componentPropertyValues)).toBeNull()
    expect({ ...fields.componentPropertyValues }).toEqual({ ['__proto__']: 'x', size: 'Large' })
    expect(Object.getPrototypeOf(fields.boundVariables)).toBeNull()
    expect(fields.boundVariables?.opacity).toBe('1:3')
  })

  test('raw fields keep blob bytes in place of blob numbers', () => {
    const blob = new Uint8Array([1, 0, 0, 0, 0, 0, 0, 0, 0])
    const fields = nodeFieldsOf({ fillGeometry: [{ commandsBlob: 0 }, { commandsBlob: 4 }] }, { blobs: [blob] })
    const raw = fields.source?.fig.rawNodeFields.fillGeometry as { commandsBlob: unknown }[]
    expect(raw[0]?.commandsBlob).toEqual({ __zavezaDudoveFigmaBlob: blob })
    expect(raw[1]?.commandsBlob).toBe(4)
  })
})
