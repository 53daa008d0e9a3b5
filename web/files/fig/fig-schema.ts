import { encodeBinarySchema, parseSchema, type Schema } from 'kiwi-schema'
import { deflateSync } from 'fflate'
import schemaText from './schema/fig-schema.kiwi?raw'
import { compileKiwiEncoder, type KiwiEncoder } from './kiwi-encoder'
import { checkKiwiSchema } from './kiwi-schema-check'

// The program's own copy of the .fig schema. Documents are always read with the schema they carry;
// this one is for writing documents that have none.

export const FIG_SCHEMA: Schema = parseSchema(schemaText)
checkKiwiSchema(FIG_SCHEMA)

let codec: KiwiEncoder | null = null
let compiling: Promise<KiwiEncoder> | null = null

/** Compiles the built-in schema's encoder once; later calls share the first. */
export function initFigCodec(): Promise<KiwiEncoder> {
  compiling ??= Promise.resolve().then(() => (codec = compileKiwiEncoder(FIG_SCHEMA)))
  return compiling
}

export function getFigCodec(): KiwiEncoder {
  if (!codec) throw new Error('Codec not initialized')
  return codec
}

/** The built-in schema in the form a container stores it: kiwi's binary schema, raw-deflated. */
export function deflatedFigSchema(): Uint8Array {
  return deflateSync(encodeBinarySchema(FIG_SCHEMA))
}
