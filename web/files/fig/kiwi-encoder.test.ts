import { unzipSync } from 'fflate'
import { compileSchema, parseSchema, type Schema } from 'kiwi-schema'
import { describe, expect, test } from 'vitest'
import { decompressFigKiwiData } from './decompress'
import { readFigKiwiContainer } from './fig-container'
import { decodeSchemaChunk, type KiwiMessage } from './kiwi-codec'
import { compileKiwiEncoder } from './kiwi-encoder'
import { buildLargeFigFile } from './large-document'
import { runSteps } from '../../model/editor/pages/run-in-slices'
import { clipboardBuffer, fixture, fixtureNames, hasFixtures } from './test-support'

type LibraryCodec = { encodeMessage(message: unknown): Uint8Array; decodeMessage(bytes: Uint8Array): KiwiMessage }

/** A container's schema and its decoded message, read with kiwi-schema itself. */
function decodedContainer(container: Uint8Array) {
  const { chunks } = readFigKiwiContainer(container)
  const schema = decodeSchemaChunk(chunks[0]!)
  const library = compileSchema(schema) as LibraryCodec
  return { schema, library, message: library.decodeMessage(decompressFigKiwiData(chunks[1]!)) }
}

function expectSameBytes(container: Uint8Array) {
  const { schema, library, message } = decodedContainer(container)
  const encoder = compileKiwiEncoder(schema)
  const expected = library.encodeMessage(message)
  const ours = encoder.encodeMessage(message)
  expect(ours.length).toBe(expected.length)
  expect(Buffer.from(ours).equals(expected)).toBe(true)
  expect(Buffer.from(runSteps(encoder.encodeMessageSteps(message))).equals(expected)).toBe(true)
}

describe('compileKiwiEncoder writes what kiwi-schema writes', () => {
  test.skipIf(!hasFixtures).each(fixtureNames('fig', '.fig'))('on %s', (name) => {
    expectSameBytes(unzipSync(fixture(`fig/${name}`))['canvas.fig']!)
  })

  test.skipIf(!hasFixtures).each(fixtureNames('clipboard', '.html'))('on the copied %s', (name) => {
    const container = clipboardBuffer(new TextDecoder().decode(fixture(`clipboard/${name}`)))
    if (container) expectSameBytes(container)
  })

  test('on a generated document', async () => {
    expectSameBytes(unzipSync(await buildLargeFigFile(3_000))['canvas.fig']!)
  })

  test('in steps, pausing within a long list of records', async () => {
    const { schema, library, message } = decodedContainer(unzipSync(await buildLargeFigFile(3_000))['canvas.fig']!)
    const steps = compileKiwiEncoder(schema).encodeMessageSteps(message)
    let pauses = 0
    let step = steps.next()
    for (; !step.done; step = steps.next()) pauses++
    expect(pauses).toBeGreaterThanOrEqual(Math.floor((message.nodeChanges as unknown[]).length / 256))
    expect(Buffer.from(step.value).equals(library.encodeMessage(message))).toBe(true)
  })
})

const EDGE_SCHEMA = parseSchema(`
  enum Kind { A = 0; B = 1; LARGE = 2000000000; }
  struct Point { float x; float y; }
  message Inner { int n = 1; Inner next = 2; }
  message Message {
    bool flag = 1; byte small = 2; int signed = 3; uint unsigned = 4; float real = 5; string text = 6;
    int64 big = 7; uint64 ubig = 8; Kind kind = 9; Point point = 10; Inner inner = 11;
    byte[] data = 12; int[] ints = 13; string[] texts = 14; Kind[] kinds = 15; Inner[] inners = 16;
    Point[] points = 17; uint old = 18 [deprecated];
  }
`)

/** The bytes, or the error's text: what a caller of either encoder sees. */
function outcome(encode: () => Uint8Array): { bytes: number[] } | { error: string } {
  try {
    return { bytes: [...encode()] }
  } catch (error) {
    return { error: (error as Error).message }
  }
}

describe('compileKiwiEncoder on edge values', () => {
  const library = compileSchema(EDGE_SCHEMA) as LibraryCodec
  const ours = compileKiwiEncoder(EDGE_SCHEMA)

  test.each<[string, Record<string, unknown>]>([
    ['an empty message', {}],
    ['missing and null optional fields', { flag: undefined, text: null, inner: undefined }],
    ['booleans and out-of-range bytes', { flag: true, small: 300 }],
    ['a negative byte and a false flag', { flag: false, small: -1 }],
    ['the int extremes', { signed: -2147483648, ints: [2147483647, -1, 0, 63, -64] }],
    ['an int out of range', { signed: 2147483648 }],
    ['fractional ints and uints', { signed: -1.5, unsigned: 1.5 }],
    ['the largest uint', { unsigned: 4294967295 }],
    ['a negative uint', { unsigned: -1 }],
    ['a uint past 32 bits', { unsigned: 4294967296 }],
    ['a numeric string as a uint', { unsigned: '300' }],
    ['NaN', { real: NaN }],
    ['negative zero', { real: -0 }],
    ['infinities', { points: [{ x: Infinity, y: -Infinity }] }],
    ['a denormal float', { real: 1e-40 }],
    ['a float past float32', { real: 3.5e38 * 10 }],
    ['an ordinary float', { real: 1.1 }],
    ['an empty string', { text: '' }],
    ['non-ASCII strings', { texts: ['héllo', '☃', 'emoji 😀 end', '\u07ff\u0800\uffff'] }],
    ['lone surrogates', { texts: ['\ud800', 'a\udc00b', '\ud800A', 'z\ud83d'] }],
    ['a null character', { text: 'a\u0000b' }],
    ['a number as a string', { text: 5 }],
    ['a long string that outgrows the buffer', { text: 'é'.repeat(70_000) + '😀'.repeat(10_000) }],
    ['64-bit extremes', { big: -(2n ** 63n), ubig: 2n ** 64n - 1n }],
    ['64-bit values as strings', { big: '-5', ubig: '12345678901234567890' }],
    ['a 64-bit value out of range', { ubig: 2n ** 64n }],
    ['a number for a 64-bit field', { big: 5 }],
    ['enum names', { kind: 'LARGE', kinds: ['A', 'B', 'A'] }],
    ['an unknown enum name', { kind: 'C' }],
    ['an enum value given as a number', { kind: 1 }],
    ['a struct', { point: { x: 1, y: 2 } }],
    ['a struct missing a field', { point: { x: 1 } }],
    ['nested messages', { inner: { n: -3, next: { n: 4, next: {} } }, inners: [{}, { n: 1 }] }],
    ['empty arrays', { data: new Uint8Array(0), ints: [], texts: [], kinds: [], inners: [], points: [] }],
    ['bytes from a plain array', { data: [1, 2, 300] }],
    ['a byte array that outgrows the buffer', { data: new Uint8Array(200_000).fill(7) }],
    ['a deprecated field, which is not written', { old: 5, flag: true }],
    ['fields in another order than the schema and unknown keys', { points: [], text: 'a', flag: true, nope: 1 }],
  ])('%s', (_, message) => {
    expect(outcome(() => ours.encodeMessage(message))).toEqual(outcome(() => library.encodeMessage(message)))
  })

  test.each<[string, Record<string, unknown>, string]>([
    // kiwi-schema returns an empty buffer for this message: the whole document would be lost.
    ['a byte array without a length', { text: 'kept', data: 5 }, 'Expected bytes for the field "data"'],
    ['a missing element of a message array', { inners: [{ n: 1 }, null] }, 'Cannot encode null as the message Inner'],
  ])('refuses %s with a clear error', (_, message, error) => {
    expect(() => ours.encodeMessage(message)).toThrow(error)
  })
})

describe('compileKiwiEncoder refuses bad schemas before running anything', () => {
  const field = (name: string, type: string, value: number) => ({ name, type, value, isArray: false, isDeprecated: false, line: 0, column: 0 })
  const withFields = (...fields: ReturnType<typeof field>[]): Schema => ({
    package: null,
    definitions: [{ name: 'Message', kind: 'MESSAGE', fields, line: 0, column: 0 }],
  })

  test.each<[string, Schema, string]>([
    ['code in a field name', withFields(field('x"]=(globalThis.ranFromEncoder=1);//', 'uint', 1)), 'bad field name'],
    ['no Message', parseSchema('message Other { uint a = 1; }'), 'defines no Message'],
    ['an enum as the Message', parseSchema('enum Message { A = 0; }'), 'defines no Message'],
  ])('%s', (_, schema, reason) => {
    expect(() => compileKiwiEncoder(schema)).toThrow(reason)
    expect((globalThis as Record<string, unknown>).ranFromEncoder).toBeUndefined()
  })
})
