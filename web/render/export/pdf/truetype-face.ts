// The TrueType face the PDF library can embed: a standalone font with glyf outlines, taken out of a collection
// when it is one. CFF-flavoured faces (OpenType with PostScript outlines) are not embeddable there.

const tag = (data: DataView, offset: number) => String.fromCharCode(data.getUint8(offset), data.getUint8(offset + 1), data.getUint8(offset + 2), data.getUint8(offset + 3))

/** The first face of a collection rebuilt as a standalone font file; the bytes themselves otherwise. */
function firstFace(bytes: Uint8Array): Uint8Array | null {
  const data = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength)
  if (bytes.length < 12 || tag(data, 0) !== 'ttcf') return bytes
  const start = data.getUint32(12)
  if (start + 12 > bytes.length) return null
  const count = data.getUint16(start + 4)
  const directory = 12 + count * 16
  if (start + directory > bytes.length) return null
  const tables = Array.from({ length: count }, (_, k) => {
    const at = start + 12 + k * 16
    return { record: at, offset: data.getUint32(at + 8), length: data.getUint32(at + 12) }
  })
  if (tables.some((table) => table.offset + table.length > bytes.length)) return null
  const size = tables.reduce((sum, table) => sum + ((table.length + 3) & ~3), directory)
  const out = new Uint8Array(size)
  const view = new DataView(out.buffer)
  out.set(bytes.subarray(start, start + 12), 0)
  let offset = directory
  tables.forEach((table, k) => {
    out.set(bytes.subarray(table.record, table.record + 16), 12 + k * 16)
    view.setUint32(12 + k * 16 + 8, offset)
    out.set(bytes.subarray(table.offset, table.offset + table.length), offset)
    offset += (table.length + 3) & ~3
  })
  return out
}

/** The embeddable TrueType face of a font file or collection, or null when it has no glyf outlines. */
export function trueTypeFace(bytes: Uint8Array): Uint8Array | null {
  const face = firstFace(bytes)
  if (!face || face.length < 12) return null
  const data = new DataView(face.buffer, face.byteOffset, face.byteLength)
  const version = tag(data, 0)
  if (version !== '\u0000\u0001\u0000\u0000' && version !== 'true') return null
  const count = data.getUint16(4)
  for (let k = 0; k < count && 12 + k * 16 + 16 <= face.length; k++) if (tag(data, 12 + k * 16) === 'glyf') return face
  return null
}
