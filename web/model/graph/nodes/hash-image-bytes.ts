const FNV_OFFSET = 0x811c9dc5
const FNV_PRIME = 0x01000193
const LANES = 5

/**
 * The image table's key for some bytes: five interleaved FNV-1a lanes (byte i feeds lane i mod 5, the
 * length is mixed into the last), 40 lower-case hex digits. Equal bytes give equal keys; not cryptographic.
 */
export function hashImageBytes(bytes: Uint8Array): string {
  const lanes = new Uint32Array(LANES).fill(FNV_OFFSET)
  for (let i = 0; i < bytes.length; i++) {
    const k = i % LANES
    lanes[k] = Math.imul((lanes[k] as number) ^ (bytes[i] as number), FNV_PRIME)
  }
  lanes[LANES - 1] = Math.imul((lanes[LANES - 1] as number) ^ bytes.length, FNV_PRIME)
  let key = ''
  for (const lane of lanes) key += lane.toString(16).padStart(8, '0')
  return key
}
