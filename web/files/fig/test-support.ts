// Helpers shared by the .fig tests: the real files from ../shared/fixtures and small made-up documents.
import { existsSync, readdirSync, readFileSync } from 'node:fs'
import { fileURLToPath } from 'node:url'
import { deflateSync, inflateSync, unzipSync } from 'fflate'
import { ByteBuffer, compileSchema, decodeBinarySchema, encodeBinarySchema, type Schema } from 'kiwi-schema'
import { figKiwiContainer } from './build-fig-kiwi-container'
import { FIG_SCHEMA } from './fig-schema'
import type { KiwiGUID, NodeChange } from './kiwi-records'

export const FIXTURES_DIR = fileURLToPath(new URL('../../../../shared/fixtures/', import.meta.url))
export const hasFixtures = existsSync(FIXTURES_DIR)
if (!hasFixtures) console.log(`Skipping tests of real files: ${FIXTURES_DIR} is absent`)

export function fixture(relative: string): Uint8Array {
  return new Uint8Array(readFileSync(FIXTURES_DIR + relative))
}

export function fixtureNames(folder: string, suffix: string): string[] {
  return hasFixtures ? readdirSync(FIXTURES_DIR + folder).filter((name) => name.endsWith(suffix)) : []
}

/** The node records of saved .fig bytes as any kiwi reader sees them: unzipped, inflated and decoded with the file's own schema. */
export function plainDecodeFig(bytes: Uint8Array): NodeChange[] {
  const canvas = bytes[0] === 0x50 && bytes[1] === 0x4b ? unzipSync(bytes)['canvas.fig']! : bytes
  const view = new DataView(canvas.buffer, canvas.byteOffset, canvas.byteLength)
  const chunks: Uint8Array[] = []
  for (let offset = 12; offset < canvas.length; ) {
    const length = view.getUint32(offset, true)
    chunks.push(canvas.subarray(offset + 4, offset + 4 + length))
    offset += 4 + length
  }
  const codec = compileSchema(decodeBinarySchema(inflateSync(chunks[0]!))) as { decodeMessage(b: Uint8Array): { nodeChanges: NodeChange[] } }
  return codec.decodeMessage(inflateSync(chunks[1]!)).nodeChanges
}

export function guid(localID: number, sessionID = 1): KiwiGUID {
  return { sessionID, localID }
}

/** A node change with the fields every document node has. */
export function node(
  localID: number,
  type: string,
  parent: number | null,
  position: string,
  fields: Partial<NodeChange> = {},
): NodeChange {
  return {
    guid: guid(localID, localID <= 1 ? 0 : 1),
    phase: 'CREATED',
    type,
    ...(parent === null ? {} : { parentIndex: { guid: guid(parent, parent <= 1 ? 0 : 1), position } }),
    ...fields,
  }
}

/** A bare container of any schema and kiwi data, as a file could hold them. */
export function figContainer(schema: Schema, data: Uint8Array, version?: number): Uint8Array {
  return figKiwiContainer(deflateSync(encodeBinarySchema(schema)), deflateSync(data), version)
}

export function varuints(...values: number[]): number[] {
  const buffer = new ByteBuffer()
  for (const value of values) buffer.writeVarUint(value)
  return [...buffer.toUint8Array()]
}

function figFieldId(definition: string, field: string): number {
  return FIG_SCHEMA.definitions.find((entry) => entry.name === definition)!.fields.find((entry) => entry.name === field)!.value
}

/** Kiwi data of the built-in schema: a node list of `count` node records without fields, one byte each. */
export function emptyNodeRecords(count: number): Uint8Array {
  const head = varuints(figFieldId('Message', 'nodeChanges'), count)
  const data = new Uint8Array(head.length + count + 1)
  data.set(head)
  return data
}

/** Kiwi data of the built-in schema: one node record holding another in its symbol overrides, `levels` times over. */
export function nestedNodeRecords(levels: number): Uint8Array {
  const level = varuints(figFieldId('NodeChange', 'symbolData'), figFieldId('SymbolData', 'symbolOverrides'), 1)
  const data = new Uint8Array(2 + level.length * levels + 2 * levels + 2)
  data.set(varuints(figFieldId('Message', 'nodeChanges'), 1))
  for (let i = 0; i < levels; i++) data.set(level, 2 + i * level.length)
  return data
}

/** The fig-kiwi container Figma puts between the (figma) markers of copied HTML; null when there is none. */
export function clipboardBuffer(html: string): Uint8Array | null {
  const base64 = /\(figma\)([\s\S]*?)\(\/figma\)/.exec(html)?.[1]?.replace(/\s+/g, '')
  if (!base64) return null
  try {
    return Uint8Array.from(atob(base64), (char) => char.charCodeAt(0))
  } catch {
    return null
  }
}

/** Components on one page, each holding `copies` instances of the one before, and one instance of the last. */
export function nestedComponentRecords(levels: number, copies: number): NodeChange[] {
  const changes = [node(0, 'DOCUMENT', null, ''), node(1, 'CANVAS', 0, '!')]
  for (let level = 0; level < levels; level++) {
    const id = 10 + (copies + 1) * level
    changes.push(node(id, 'SYMBOL', 1, `a${level}`))
    for (let copy = 1; level > 0 && copy <= copies; copy++) {
      changes.push(node(id + copy, 'INSTANCE', id, `${copy}`, { symbolData: { symbolID: guid(id - copies - 1) } }))
    }
  }
  changes.push(node(5, 'INSTANCE', 1, 'z', { symbolData: { symbolID: guid(10 + (copies + 1) * (levels - 1)) } }))
  return changes
}
