import { describe, expect, test } from 'vitest'
import { PackedReader, PackedWriter, SentBytes, type PackedData } from './packed-values'

/** Writes with `write`, sends the part the way a worker does, and reads it back with `read`. */
function roundTrip<T>(write: (writer: PackedWriter) => void, read: (reader: PackedReader) => T): T {
  const writer = new PackedWriter(new SentBytes())
  write(writer)
  const part = writer.finish()
  const sent = structuredClone(part, { transfer: [part.codes.buffer, part.numbers.buffer] })
  return read(new PackedReader(sent, []))
}

const dict = (entries: Record<string, unknown>) => Object.assign(Object.create(null) as Record<string, unknown>, entries)

describe('packed values', () => {
  test.each([
    ['nothing', undefined],
    ['null', null],
    ['booleans', [true, false]],
    ['numbers, negative zero and the non-finite ones', [0, -0, 1.5, -7, 2 ** 53, NaN, Infinity, -Infinity]],
    ['strings, repeated, empty and beyond ASCII', ['SOLID', 'SOLID', '', 'Grüße ✓ 😀']],
    ['nested lists and records', { fills: [{ type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 } }], empty: [], deep: [[[1]]] }],
    ['maps and sets', { self: new Map<unknown, unknown>([['fills', [1]], [2, { a: 1 }]]), ids: new Set(['1:2', '1:3']) }],
    ['a date, left to structured cloning', new Date(0)],
  ])('%s come back equal', (_, value) => {
    expect(roundTrip((w) => w.value(value), (r) => r.value())).toEqual(value)
  })

  test('records without a prototype keep none, and a `__proto__` key stays a plain field', () => {
    const value = dict({ ['__proto__']: 'x', size: 'Large' })
    const back = roundTrip((w) => w.value(value), (r) => r.value()) as Record<string, unknown>
    expect(Object.getPrototypeOf(back)).toBeNull()
    expect(Object.keys(back)).toEqual(['__proto__', 'size'])
    expect(back['__proto__']).toBe('x')
  })

  test('a byte array crosses once per transfer and stays one array on the page', () => {
    const blob = new Uint8Array([1, 2, 3])
    const sent = new SentBytes()
    const received: Uint8Array[] = []
    const parts: PackedData[] = []
    for (let i = 0; i < 2; i++) {
      const writer = new PackedWriter(sent)
      writer.value({ a: blob, b: blob })
      parts.push(structuredClone(writer.finish()))
    }
    expect(parts.map((part) => part.bytes.length)).toEqual([1, 0])
    const [first, second] = parts.map((part) => new PackedReader(part, received).value() as { a: Uint8Array; b: Uint8Array })
    expect(first!.a).toEqual(blob)
    expect(first!.b).toBe(first!.a)
    expect(second!.a).toBe(first!.a)
  })

  test('a value laid over a base sends what differs and comes back whole', () => {
    const base = () => ({ format: null, id: null, list: [] as number[], fig: { rawSize: null, kept: 1, map: dict({}) } })
    const value = { format: 'fig', id: '1:2', list: [] as number[], fig: { rawSize: { x: 1, y: 2 }, kept: 1, map: dict({ fillPaints: [1] }) }, extra: true }
    const writer = new PackedWriter(new SentBytes())
    writer.valueOver(value, base())
    const whole = new PackedWriter(new SentBytes())
    whole.value(value)
    expect(writer.finish().codes.length).toBeLessThan(whole.finish().codes.length)
    const into = base()
    const back = roundTrip((w) => w.valueOver(value, base()), (r) => r.value(into))
    expect(back).toBe(into)
    expect(back).toEqual(value)
    expect(Object.getPrototypeOf(into.fig.map)).toBeNull()
  })

  test('a `__proto__` field is never laid over a prototype', () => {
    const value = JSON.parse('{"__proto__": {"polluted": true}}') as Record<string, unknown>
    const back = roundTrip((w) => w.valueOver(value, {}), (r) => r.value({})) as Record<string, unknown>
    expect(({} as Record<string, unknown>).polluted).toBeUndefined()
    expect(Object.hasOwn(back, '__proto__')).toBe(true)
  })

  test.each([
    ['cut short', (part: PackedData) => ({ ...part, codes: part.codes.subarray(0, 3) })],
    ['an unknown tag', (part: PackedData) => ({ ...part, codes: Uint32Array.from(part.codes, (code, i) => (i === 0 ? 99 : code)) })],
    ['a missing string', (part: PackedData) => ({ ...part, strings: [] })],
    ['a missing number', (part: PackedData) => ({ ...part, numbers: new Float64Array(0) })],
    ['a missing byte array', (part: PackedData) => ({ ...part, bytes: [] })],
  ])('a part %s is refused with a clear error', (_, damage) => {
    const writer = new PackedWriter(new SentBytes())
    writer.value([{ name: 'Frame', width: 100, blob: new Uint8Array([1]) }])
    const part = damage(writer.finish())
    expect(() => new PackedReader(part, []).value()).toThrow('Malformed graph part')
  })
})
