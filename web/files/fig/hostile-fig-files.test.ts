// Small generated files built to exhaust or crash the reader: each ends in a clear error, quickly.
import { deflateSync } from 'fflate'
import { parseSchema } from 'kiwi-schema'
import { describe, expect, test } from 'vitest'
import { FIG_SCHEMA } from './fig-schema'
import { scanFigPageManifest } from './page-manifest'
import { parseFigArchive } from './parse-fig-archive'
import { FIG_DECODE_LIMITS } from './read-limits'
import { figKiwiContainer } from './build-fig-kiwi-container'
import { decodeFigDocument } from './decode-fig-document'
import { encodeNodeChangesContainer } from './encode-node-changes'
import { emptyNodeRecords, figContainer, nestedComponentRecords, nestedNodeRecords } from './test-support'

describe('files built to exhaust the reader', () => {
  test('empty node records past the limit are refused before any is built', () => {
    const file = figContainer(FIG_SCHEMA, emptyNodeRecords(FIG_DECODE_LIMITS.nodeRecords + 1))
    expect(() => parseFigArchive(file)).toThrow('The .fig file is too large: it holds more than 2000000 node records')
  })

  test('a node nested 10,000 deep through the file’s schema is refused by the decode and by the page list', () => {
    const data = nestedNodeRecords(10_000)
    const limit = 'The .fig file is too large: its records nest more than 64 deep'
    expect(() => parseFigArchive(figContainer(FIG_SCHEMA, data), { onPages: () => {} })).toThrow(limit)
    expect(() => scanFigPageManifest(FIG_SCHEMA, data)).toThrow(limit)
  })
})

describe('documents built to exhaust the import', () => {
  const nestedComponents = (levels: number, copies: number) => encodeNodeChangesContainer(nestedComponentRecords(levels, copies))

  test('components that double their copies 30 times over are refused before any instance is filled', async () => {
    await expect(nestedComponents(30, 2).then((file) => parseFigArchive(file))).rejects.toThrow(
      'The .fig file is too large: it holds more than 2000000 layers once its instances are filled',
    )
  })

  test('instances nested in components 100 deep end in a clear error, not a stack overflow', async () => {
    const file = await nestedComponents(100, 1)
    expect(() => decodeFigDocument(file, { populate: 'first-page' })).toThrow('The .fig file is too large: its components nest more than 64 deep')
  })
})

describe('a document’s schema is held to what the importer reads', () => {
  const data = new Uint8Array([1, 1, 0, 0])

  test.each([
    ['NodeChange is an enum', 'enum NodeChange { A = 0; } message Message { NodeChange[] nodeChanges = 1; }', 'Message.nodeChanges holds a list of enum values where the importer reads a list of records'],
    ['nodeChanges lists an enum', 'enum Kind { A = 0; } message Message { Kind[] nodeChanges = 1; }', 'Message.nodeChanges holds a list of enum values where the importer reads a list of records'],
    ['nodeChanges is one record', 'message NodeChange { uint x = 1; } message Message { NodeChange nodeChanges = 1; }', 'Message.nodeChanges holds a record where the importer reads a list of records'],
    ['a field the importer reads, deeper down', 'struct Id { uint sessionID; string localID; } message Node { Id guid = 1; } message Message { Node[] nodeChanges = 1; }', 'Id.localID holds a string where the importer reads a number'],
    ['no node list', 'message Message { uint sessionID = 1; }', 'it defines no Message with nodeChanges'],
    ['a message that is an enum', 'enum Message { nodeChanges = 1; }', 'Message is an enum where the importer reads a record'],
  ])('%s', (_, text, message) => {
    expect(() => parseFigArchive(figContainer(parseSchema(text), data))).toThrow(`Invalid kiwi schema: ${message}`)
  })

  test('types of other names, kinds and extra fields are read when they decode alike', () => {
    const schema = parseSchema(`
      message Id { uint sessionID = 1; uint localID = 2; }
      message Node { Id guid = 1; string name = 2; float added = 3; }
      message Message { Node[] nodeChanges = 1; }`)
    const data = new Uint8Array([1, 1, 1, 1, 3, 2, 4, 0, 2, 65, 0, 3, 0, 0, 0])
    expect(parseFigArchive(figContainer(schema, data)).nodeChanges).toEqual([{ guid: { sessionID: 3, localID: 4 }, name: 'A', added: 0 }])
  })
})

describe('layers that cannot be read are named', () => {
  const data = deflateSync(emptyNodeRecords(1))
  test.each([
    ['neither a container nor a ZIP archive', new Uint8Array(64).fill(7), 'its ZIP archive cannot be read (invalid zip data)'],
    ['a schema chunk that is not DEFLATE data', figKiwiContainer(new Uint8Array([0xff, 0xff, 0xff]), data), 'its schema cannot be inflated'],
    ['a schema chunk that is no kiwi schema', figKiwiContainer(deflateSync(new Uint8Array([5, 65])), data), 'its schema cannot be read'],
  ])('%s', (_, file, reason) => {
    expect(() => parseFigArchive(file)).toThrow(`The .fig file is damaged: ${reason}`)
  })
})
