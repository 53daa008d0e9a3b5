import { compileSchemaJS, decodeBinarySchema, type Schema } from 'kiwi-schema'
import { FRESH_SLICE, runSteps, type Step } from '../../model/editor/pages/run-in-slices'
import { FigSizeLimitError, inflateRawLimited } from './decompress'
import { FigByteBuffer } from './kiwi-byte-buffer'
import { checkKiwiSchema } from './kiwi-schema-check'
import { damagedError, FIG_READ_LIMITS } from './read-limits'

/** The compiled form of a kiwi schema: one decode and one encode function per struct or message. */
export interface KiwiCodec {
  decodeMessage(bytes: Uint8Array): KiwiMessage
  encodeMessage(message: KiwiMessage): Uint8Array
}

/** A decoded kiwi `Message`; its records are plain objects whose fields follow the schema. */
export type KiwiMessage = Record<string, unknown>

export function compileKiwiSchema(schema: Schema): KiwiCodec {
  return runSteps(compileSteps(schema))
}

/**
 * Checks the schema, writes kiwi's code for it and runs that code, as kiwi's own `compileSchema`
 * does; for a document's schema the last two are long, so each takes a slice of its own.
 */
function* compileSteps(schema: Schema): Generator<Step, KiwiCodec, void> {
  checkKiwiSchema(schema)
  yield FRESH_SLICE
  const code = compileSchemaJS(schema)
  yield FRESH_SLICE
  // The generated code makes its buffers from this.
  const compiled: Partial<KiwiCodec> & { ByteBuffer: unknown } = { ByteBuffer: FigByteBuffer }
  new Function('exports', code)(compiled)
  if (typeof compiled.decodeMessage !== 'function' || typeof compiled.encodeMessage !== 'function') {
    throw new Error('Invalid kiwi schema: it defines no Message')
  }
  return compiled as KiwiCodec
}

/** Inflates and decodes a document's own schema chunk (never compiled before it is checked). */
export function decodeSchemaChunk(deflated: Uint8Array): Schema {
  let bytes: Uint8Array
  try {
    bytes = inflateRawLimited(deflated, FIG_READ_LIMITS.schemaBytes, 'schema')
  } catch (error) {
    if (error instanceof FigSizeLimitError) throw error
    throw damagedError('its schema cannot be inflated', error)
  }
  try {
    return decodeBinarySchema(bytes)
  } catch (error) {
    throw damagedError('its schema cannot be read', error)
  }
}

/** Codecs of schema chunks, kept while the chunk is: a document's later reads share its schema chunk. */
const codecs = new WeakMap<Uint8Array, KiwiCodec>()

export function codecOfSchemaChunk(schemaChunk: Uint8Array): KiwiCodec {
  return runSteps(codecOfSchemaChunkSteps(schemaChunk))
}

/** `codecOfSchemaChunk` in steps, for a page between its other tasks: reading the schema, then compiling it. */
export function* codecOfSchemaChunkSteps(schemaChunk: Uint8Array): Generator<Step, KiwiCodec, void> {
  let codec = codecs.get(schemaChunk)
  if (!codec) {
    codec = yield* compileSteps(decodeSchemaChunk(schemaChunk))
    codecs.set(schemaChunk, codec)
  }
  return codec
}
