// A .fig input taken apart into the layers a mutation can change on its own (ZIP entries, container
// chunks, the decoded schema, the inflated kiwi data) and put back together, each layer valid again.
import { deflateSync, unzipSync, zipSync } from 'fflate'
import { encodeBinarySchema, type Schema } from 'kiwi-schema'
import { decompressFigKiwiData } from '../../web/files/fig/decompress'
import { readFigKiwiContainer } from '../../web/files/fig/fig-container'
import { decodeSchemaChunk } from '../../web/files/fig/kiwi-codec'

export interface FigParts {
  /** The other ZIP entries, or null for a bare container. */
  entries: Record<string, Uint8Array> | null
  canvasName: string
  version: number
  chunks: Uint8Array[]
  schema: Schema | null
  data: Uint8Array | null
}

const attempt = <T>(read: () => T): T | null => {
  try {
    return read()
  } catch {
    return null
  }
}

/** Takes a readable input apart; null when even its container cannot be found. */
export function splitFig(bytes: Uint8Array): FigParts | null {
  let entries: Record<string, Uint8Array> | null = null
  let canvasName = 'canvas.fig'
  let canvas = bytes
  if (bytes[0] === 0x50 && bytes[1] === 0x4b) {
    entries = attempt(() => unzipSync(bytes))
    const name = entries && ['canvas.fig', 'canvas'].find((candidate) => entries![candidate])
    if (!entries || !name) return null
    canvasName = name
    canvas = entries[name] as Uint8Array
    entries = { ...entries }
    delete entries[name]
  }
  const container = attempt(() => readFigKiwiContainer(canvas))
  if (!container) return null
  const [schemaChunk, dataChunk] = container.chunks as [Uint8Array, Uint8Array]
  return {
    entries,
    canvasName,
    version: container.version,
    chunks: container.chunks,
    schema: attempt(() => decodeSchemaChunk(schemaChunk)),
    data: attempt(() => decompressFigKiwiData(dataChunk)),
  }
}

export function packContainer(version: number, chunks: Uint8Array[]): Uint8Array {
  const out = new Uint8Array(12 + chunks.reduce((sum, chunk) => sum + 4 + chunk.length, 0))
  const view = new DataView(out.buffer)
  out.set(new TextEncoder().encode('fig-kiwi'))
  view.setUint32(8, version, true)
  let offset = 12
  for (const chunk of chunks) {
    view.setUint32(offset, chunk.length, true)
    out.set(chunk, offset + 4)
    offset += 4 + chunk.length
  }
  return out
}

export function packFig(parts: FigParts): Uint8Array {
  const canvas = packContainer(parts.version, parts.chunks)
  return parts.entries ? zipSync({ ...parts.entries, [parts.canvasName]: canvas }, { level: 0 }) : canvas
}

/** The parts with a new schema and data, re-encoded into their chunks; null when kiwi cannot write the schema. */
export function withSchemaAndData(parts: FigParts, schema: Schema, data: Uint8Array): FigParts | null {
  const encoded = schema === parts.schema ? null : attempt(() => encodeBinarySchema(schema))
  if (schema !== parts.schema && !encoded) return null
  const schemaChunk = encoded ? deflateSync(encoded, { level: 1 }) : (parts.chunks[0] as Uint8Array)
  return { ...parts, schema, data, chunks: [schemaChunk, deflateSync(data, { level: 1 }), ...parts.chunks.slice(2)] }
}
