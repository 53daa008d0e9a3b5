// Variable fonts carry an "fvar" table; the built-in and cached sources accept only static faces.

export function isVariableFont(data: ArrayBuffer | Uint8Array): boolean {
  const bytes = data instanceof Uint8Array ? data : new Uint8Array(data)
  if (bytes.length < 12) return false
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength)
  const tables = view.getUint16(4)
  for (let i = 0; i < tables; i++) {
    const record = 12 + i * 16
    if (record + 4 > bytes.length) break
    if (bytes[record] === 0x66 && bytes[record + 1] === 0x76 && bytes[record + 2] === 0x61 && bytes[record + 3] === 0x72) {
      return true
    }
  }
  return false
}
