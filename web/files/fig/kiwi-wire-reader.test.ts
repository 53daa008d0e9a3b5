import { unzipSync } from 'fflate'
import { ByteBuffer, compileSchema, parseSchema, type Schema } from 'kiwi-schema'
import { describe, expect, test } from 'vitest'
import { decompressFigKiwiData } from './decompress'
import { encodeNodeChangesContainer } from './encode-node-changes'
import { readFigKiwiContainer } from './fig-container'
import { decodeSchemaChunk } from './kiwi-codec'
import { KiwiWireReader } from './kiwi-wire-reader'
import { FIG_DECODE_LIMITS } from './read-limits'
import { fixture, fixtureNames, hasFixtures, node } from './test-support'

function walk(schema: Schema, data: Uint8Array): KiwiWireReader {
  const reader = new KiwiWireReader(data, schema)
  reader.skipRecord(reader.record('Message')!)
  return reader
}

/** Where kiwi's own decoder stops reading the message. */
function decoderEnd(schema: Schema, data: Uint8Array): number {
  const buffer = new ByteBuffer(data)
  ;(compileSchema(schema) as { decodeMessage(bb: ByteBuffer): unknown }).decodeMessage(buffer)
  return (buffer as unknown as { _index: number })._index
}

function containerParts(container: Uint8Array) {
  const { chunks } = readFigKiwiContainer(container)
  return { schema: decodeSchemaChunk(chunks[0]!), data: decompressFigKiwiData(chunks[1]!) }
}

const bytes = (...values: number[]) => new Uint8Array(values)
const strings = parseSchema('message Message { string text = 1; uint after = 2; }')

describe('KiwiWireReader walk', () => {
  test.each([
    ['an overlong zero ends a string', bytes(1, 0x41, 0xc0, 0x80, 2, 7, 0)],
    ['a zero byte inside a sequence does not', bytes(1, 0xc2, 0x00, 0x41, 0, 2, 7, 0)],
    ['four-byte sequences', bytes(1, 0xf0, 0x9f, 0x98, 0x80, 0, 2, 0x80, 0x01, 0)],
  ])('reads strings as kiwi does: %s', (_, data) => {
    expect(walk(strings, data).offset).toBe(decoderEnd(strings, data))
  })

  test('ends where kiwi ends on a generated document, counting its node records', async () => {
    const nested = node(3, 'INSTANCE', 2, 'a', { symbolData: { symbolOverrides: [node(9, 'RECTANGLE', null, '', { name: 'inner' })] } })
    const { schema, data } = containerParts(
      await encodeNodeChangesContainer([node(0, 'DOCUMENT', null, ''), node(2, 'CANVAS', 0, '!'), nested], [bytes(1, 2)]),
    )
    const reader = walk(schema, data)
    expect(reader.offset).toBe(decoderEnd(schema, data))
    // Deepest: message, node, symbol data, override node, its GUID.
    expect(reader.tally).toEqual({ nodeRecords: 4, blobs: 1, arrayElements: 5, deepest: 5 })
  })

  test.skipIf(!hasFixtures).each(fixtureNames('fig', '.fig'))('ends where kiwi ends on %s', (name) => {
    const { schema, data } = containerParts(unzipSync(fixture(`fig/${name}`))['canvas.fig']!)
    expect(walk(schema, data).offset).toBe(decoderEnd(schema, data))
  })
})

describe('KiwiWireReader limits', () => {
  const varuint = (value: number) => {
    const buffer = new ByteBuffer()
    buffer.writeVarUint(value)
    return [...buffer.toUint8Array()]
  }
  /** Field 1 of the message holding `count` elements of one byte each. */
  const list = (count: number) => {
    const head = [1, ...varuint(count)]
    const data = new Uint8Array(head.length + count + 1)
    data.set(head)
    return data
  }
  const nested = (levels: number) => new Uint8Array([...Array(levels).fill(1), ...Array(levels + 1).fill(0)])
  /** Field 2 of the message holding `count` records, each holding one node record in its field 1. */
  const pairs = (count: number) => {
    const head = [2, ...varuint(count)]
    const data = new Uint8Array(head.length + 3 * count + 1)
    data.set(head)
    for (let i = 0; i < count; i++) data[head.length + 3 * i] = 1
    return data
  }

  test.each([
    ['node records', 'message Node {} message Pair { Node node = 1; } message Message { Node[] nodeChanges = 1; Pair[] pairs = 2; }', pairs(FIG_DECODE_LIMITS.nodeRecords + 1), 'more than 2000000 node records'],
    ['a node list that claims too many', 'message Node {} message Message { Node[] nodeChanges = 1; }', list(FIG_DECODE_LIMITS.nodeRecords + 1), 'more than 2000000 node records'],
    ['blobs', 'message Blob { byte[] bytes = 1; } message Message { Blob[] blobs = 1; }', list(FIG_DECODE_LIMITS.blobs + 1), 'more than 2000000 blobs'],
    ['array elements', 'message Message { float[] values = 1; }', list(FIG_DECODE_LIMITS.arrayElements + 1), 'more than 40000000 array elements'],
    ['nesting', 'message Message { Message inner = 1; }', nested(FIG_DECODE_LIMITS.depth), 'records nest more than 64 deep'],
    ['a count past the data', 'message Message { uint[] values = 1; }', bytes(1, 0xe8, 0x07, 1, 2, 0), 'claims 1000 elements but only 3 bytes remain'],
    ['data that ends early', 'message Message { Message inner = 1; string text = 2; }', bytes(1, 2, 0x41), 'its data ends in the middle of a value'],
  ])('%s', (_, text, data, message) => {
    expect(() => walk(parseSchema(text), data)).toThrow(message)
  })

  test('nesting just within the limit is walked without recursion', () => {
    const reader = walk(parseSchema('message Message { Message inner = 1; }'), nested(FIG_DECODE_LIMITS.depth - 1))
    expect(reader.tally.deepest).toBe(FIG_DECODE_LIMITS.depth)
  })
})
