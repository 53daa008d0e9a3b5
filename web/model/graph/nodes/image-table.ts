function sameBytes(a: Uint8Array, b: Uint8Array): boolean {
  if (a === b) return true
  if (a.byteLength !== b.byteLength) return false
  for (let i = 0; i < a.byteLength; i++) if (a[i] !== b[i]) return false
  return true
}

/**
 * The image bytes of a document by image key. A key is written once: a later write with other
 * bytes is refused, so a paste, a peer or a file can never change the picture that every fill
 * naming the key shows.
 */
export class ImageTable extends Map<string, Uint8Array> {
  /** Stores the bytes unless the key is already taken; the stored bytes stay. */
  override set(key: string, bytes: Uint8Array): this {
    this.insert(key, bytes)
    return this
  }

  /** Stores the bytes when the key is free; false when the key holds different bytes. */
  insert(key: string, bytes: Uint8Array): boolean {
    const stored = super.get(key)
    if (stored === undefined) {
      super.set(key, bytes)
      return true
    }
    return sameBytes(stored, bytes)
  }
}
