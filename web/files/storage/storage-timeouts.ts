// How long a storage request may take before it is cut off.

export const STORAGE_REQUEST_TIMEOUT_MS = 20_000
/** The slowest link a document transfer is allowed to assume. */
const MIN_BYTES_PER_SECOND = 256 * 1024

/** Small calls keep 20 s; a document transfer gets 20 s plus its size at 256 KiB/s. */
export function transferTimeoutMs(byteLength = 0): number {
  return STORAGE_REQUEST_TIMEOUT_MS + Math.floor((Math.max(0, byteLength) / MIN_BYTES_PER_SECOND) * 1000)
}
