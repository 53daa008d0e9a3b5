// What counts as a clean refusal: a plain Error thrown by our reader with a message a user can read.
// Anything else (a TypeError or RangeError from deep inside, a library's own wording) is a finding.

const READER_MESSAGES = [
  /^The \.fig file is (damaged|too large): /,
  /^Invalid kiwi schema: /,
  /^Invalid fig-kiwi container$/,
  /^Corrupted \.fig file: /,
  /^Failed to decompress fig-kiwi data/,
  /^No nodes found in \.fig file$/,
  /^No canvas data found in \.fig file/,
  /^Invalid \.pen document: /,
  /^The (field|field id|enum value) \S+ is (defined|used) twice in \S+$/,
]

export function isCleanError(error: unknown): boolean {
  return error instanceof Error && error.name === 'Error' && READER_MESSAGES.some((pattern) => pattern.test(error.message))
}
