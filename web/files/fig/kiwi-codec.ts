import { compileSchema, decodeBinarySchema, type Schema } from 'kiwi-schema'
import { inflateRawLimited } from './decompress'
import { checkKiwiSchema } from './kiwi-schema-check'
import { FIG_READ_LIMITS } from './read-limits'

/** The compiled form of a kiwi schema: one decode and one encode function per struct or message. */
export interface KiwiCodec {
  decodeMessage(bytes: Uint8Array): KiwiMessage
  encodeMessage(message: KiwiMessage): Uint8Array
}

/** A decoded kiwi `Message`; its records are plain objects whose fields follow the schema. */
export type KiwiMessage = Record<string, unknown>

export function compileKiwiSchema(schema: Schema): KiwiCodec {
  checkKiwiSchema(schema)
  const compiled = compileSchema(schema) as Partial<KiwiCodec>
  if (typeof compiled.decodeMessage !== 'function' || typeof compiled.encodeMessage !== 'function') {
    throw new Error('Invalid kiwi schema: it defines no Message')
  }
  return compiled as KiwiCodec
}

/** Inflates and decodes a document's own schema chunk (never compiled before it is checked). */
export function decodeSchemaChunk(deflated: Uint8Array): Schema {
  return decodeBinarySchema(inflateRawLimited(deflated, FIG_READ_LIMITS.schemaBytes, 'schema'))
}
