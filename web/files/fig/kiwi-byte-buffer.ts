import { ByteBuffer } from 'kiwi-schema'
import { sequenceLength, stringEnd } from './kiwi-wire-reader'

const UTF8 = new TextDecoder('utf-8', { ignoreBOM: true })
/** Past this many characters the rest of a string is decoded in one call. */
const SHORT_STRING = 16

/**
 * kiwi's byte buffer, reading long strings in one piece. kiwi adds a string up one character at a
 * time, and past a dozen characters each addition leaves a rope node (some 30 bytes a character until
 * the string is used), so a few compressed megabytes of one string took gigabytes. A string ends exactly
 * where kiwi ends it; ill-formed UTF-8 past its start reads as U+FFFD where kiwi made other characters.
 */
export class FigByteBuffer extends ByteBuffer {
  override readString(): string {
    let result = ''
    for (let count = 0; count < SHORT_STRING; count++) {
      const a = this.readByte()
      let codePoint: number
      if (a < 192) codePoint = a
      else {
        const b = this.readByte()
        if (a < 224) codePoint = ((a & 31) << 6) | (b & 63)
        else {
          const c = this.readByte()
          if (a < 240) codePoint = ((a & 15) << 12) | ((b & 63) << 6) | (c & 63)
          else codePoint = ((a & 7) << 18) | ((b & 63) << 12) | ((c & 63) << 6) | (this.readByte() & 63)
        }
      }
      if (codePoint === 0) return result
      if (codePoint < 0x10000) result += String.fromCharCode(codePoint)
      else {
        codePoint -= 0x10000
        result += String.fromCharCode((codePoint >> 10) + 0xd800, (codePoint & 0x3ff) + 0xdc00)
      }
    }
    const buffer = this as unknown as { _data: Uint8Array; _index: number }
    const data = buffer._data
    const index = buffer._index
    const end = stringEnd(data, index)
    if (end < 0) throw new Error('Index out of bounds')
    buffer._index = end + sequenceLength(data[end] as number)
    return result + UTF8.decode(data.subarray(index, end))
  }
}
