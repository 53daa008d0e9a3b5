// A fingerprint of file contents (length and two FNV-1a hashes), to tell the program's own write from another
// program's. Synchronous: it sits between a save's steps, which must not wait on another task.
export function contentDigest(bytes: Uint8Array): string {
  let a = 0x811c9dc5
  let b = 0x01000193
  for (let index = 0; index < bytes.length; index++) {
    a = Math.imul(a ^ bytes[index]!, 0x01000193)
    b = Math.imul(b ^ bytes[index]!, 0x5bd1e995)
  }
  return `${bytes.length}:${(a >>> 0).toString(16)}:${(b >>> 0).toString(16)}`
}
