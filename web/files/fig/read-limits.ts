const MiB = 1024 * 1024

/**
 * Upper bounds on what one .fig file may expand to. A file is outside input: without them a small
 * archive could claim or inflate to gigabytes and take the page down.
 */
export const FIG_READ_LIMITS = {
  /** The inflated kiwi schema (a real one is about 100 KiB). */
  schemaBytes: 16 * MiB,
  /** The decompressed kiwi data of one document. */
  dataBytes: 512 * MiB,
  /** Any one ZIP entry once inflated. */
  entryBytes: 512 * MiB,
  /** All ZIP entries read from one archive together. */
  archiveBytes: 1024 * MiB,
} as const

export function tooLargeError(what: string, limit: number): Error {
  return new Error(`The .fig file is too large: its ${what} exceeds ${limit} bytes once decompressed`)
}
