import { deflateSync } from 'fflate'

const DEFAULT_VERSION = 101

/** Writes a fig-kiwi container: the deflated schema, then the kiwi data raw-deflated. */
export function buildFigKiwiContainer(
  schemaDeflated: Uint8Array,
  kiwiData: Uint8Array,
  version: number = DEFAULT_VERSION,
): Uint8Array {
  const data = deflateSync(kiwiData)
  const out = new Uint8Array(20 + schemaDeflated.length + data.length)
  const view = new DataView(out.buffer)
  out.set(new TextEncoder().encode('fig-kiwi'), 0)
  view.setUint32(8, version, true)
  view.setUint32(12, schemaDeflated.length, true)
  out.set(schemaDeflated, 16)
  view.setUint32(16 + schemaDeflated.length, data.length, true)
  out.set(data, 20 + schemaDeflated.length)
  return out
}
