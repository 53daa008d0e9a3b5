const MiB = 1024 * 1024

/**
 * Upper bounds on what one .fig file may expand to. A file is outside input: without them a small
 * archive could claim or inflate to gigabytes and take the page down.
 */
export const FIG_READ_LIMITS = {
  /** The inflated kiwi schema (a real one is about 64 KiB; every 4 bytes can make a field object). */
  schemaBytes: 4 * MiB,
  /** The decompressed kiwi data of one document. */
  dataBytes: 512 * MiB,
  /** Any one ZIP entry once inflated. */
  entryBytes: 512 * MiB,
  /** All ZIP entries read from one archive together. */
  archiveBytes: 1024 * MiB,
} as const

/**
 * Upper bounds on what decoding one document builds, checked by a walk over the data before the
 * decoder runs (an empty record costs one byte on the wire but a whole object in memory), and on
 * what filling its instances builds.
 */
export const FIG_DECODE_LIMITS = {
  /** NodeChange records at any depth (the 100,000-node benchmark file has 100,000). */
  nodeRecords: 2_000_000,
  /** Entries of the message's blob list. */
  blobs: 2_000_000,
  /** Elements of all arrays other than byte arrays, together. */
  arrayElements: 40_000_000,
  /** Records nested in records; real documents nest fewer than 10 deep. */
  depth: 64,
  /** Instances filled inside the components of other instances, one in another. */
  instanceNesting: 64,
  /** Layers in the graph once instances are filled with copies of their components. */
  builtNodes: 2_000_000,
} as const

export function tooLargeError(what: string, limit: number): Error {
  return new Error(`The .fig file is too large: its ${what} exceeds ${limit} bytes once decompressed`)
}

export function tooManyError(what: string, limit: number): Error {
  return new Error(`The .fig file is too large: it holds more than ${limit} ${what}`)
}

export function tooDeepError(limit: number, what = 'records'): Error {
  return new Error(`The .fig file is too large: its ${what} nest more than ${limit} deep`)
}

export function damagedError(reason: string, cause?: unknown): Error {
  return new Error(`The .fig file is damaged: ${reason}`, cause === undefined ? undefined : { cause })
}
