import { deflateRaw } from './deflate-raw'

const DEFAULT_VERSION = 101

/** Lays out a fig-kiwi container from its two deflated chunks: the schema, then the kiwi data. */
export function figKiwiContainer(
  schemaDeflated: Uint8Array,
  dataDeflated: Uint8Array,
  version: number = DEFAULT_VERSION,
): Uint8Array {
  const out = new Uint8Array(20 + schemaDeflated.length + dataDeflated.length)
  const view = new DataView(out.buffer)
  out.set(new TextEncoder().encode('fig-kiwi'), 0)
  view.setUint32(8, version, true)
  view.setUint32(12, schemaDeflated.length, true)
  out.set(schemaDeflated, 16)
  view.setUint32(16 + schemaDeflated.length, dataDeflated.length, true)
  out.set(dataDeflated, 20 + schemaDeflated.length)
  return out
}

/** Writes a fig-kiwi container: the deflated schema, then the kiwi data raw-deflated. */
export async function buildFigKiwiContainer(
  schemaDeflated: Uint8Array,
  kiwiData: Uint8Array,
  version?: number,
): Promise<Uint8Array> {
  return figKiwiContainer(schemaDeflated, await deflateRaw(kiwiData), version)
}
