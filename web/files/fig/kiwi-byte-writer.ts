// kiwi's wire primitives written into one growable buffer. Every method mirrors kiwi-schema's own
// ByteBuffer writer, coercions and errors included, so that encoded bytes equal the library's.

const int32 = new Int32Array(1)
const float32 = new Float32Array(int32.buffer)
const UINT64_MAX = BigInt('0xFFFFFFFFFFFFFFFF')
const INT64_MIN = -BigInt('0x8000000000000000')
const INT64_MAX = BigInt('0x7FFFFFFFFFFFFFFF')

type StringLike = { length: number; charCodeAt(i: number): number }

export class KiwiByteWriter {
  private buf: Uint8Array
  private pos = 0

  constructor(capacity = 1 << 16) {
    this.buf = new Uint8Array(capacity)
  }

  /** Room for `count` more bytes. */
  reserve(count: number): void {
    if (this.pos + count > this.buf.length) this.grow(count)
  }

  private grow(count: number): void {
    const next = new Uint8Array(Math.max((this.pos + count) * 2, this.buf.length * 2))
    next.set(this.buf.subarray(0, this.pos))
    this.buf = next
  }

  /** A copy of what was written, as long as it is. */
  bytes(): Uint8Array {
    return this.buf.slice(0, this.pos)
  }

  /** bool and byte: the typed array's own conversion, as kiwi stores them. */
  byte(value: unknown): void {
    this.reserve(1)
    this.buf[this.pos++] = value as number
  }

  varUint(value: number): void {
    if (value < 0 || value > 4294967295) throw new Error('Outside uint range: ' + value)
    this.reserve(5)
    const buf = this.buf
    let pos = this.pos
    do {
      const byte = value & 127
      value >>>= 7
      buf[pos++] = value ? byte | 128 : byte
    } while (value)
    this.pos = pos
  }

  varInt(value: number): void {
    if (value < -2147483648 || value > 2147483647) throw new Error('Outside int range: ' + value)
    this.varUint(((value << 1) ^ (value >> 31)) >>> 0)
  }

  /** kiwi's float: the float32 bits rotated so that the exponent comes first; a zero exponent is one 0 byte. */
  varFloat(value: number): void {
    float32[0] = value
    let bits = int32[0]!
    bits = (bits >>> 23) | (bits << 9)
    this.reserve(4)
    if ((bits & 255) === 0) {
      this.buf[this.pos++] = 0
      return
    }
    const buf = this.buf
    const pos = this.pos
    buf[pos] = bits
    buf[pos + 1] = bits >> 8
    buf[pos + 2] = bits >> 16
    buf[pos + 3] = bits >> 24
    this.pos = pos + 4
  }

  /** UTF-8 and a 0 terminator; the library's loop serves anything that is not a string primitive. */
  string(value: unknown): void {
    if (typeof value !== 'string') return this.anyString(value as StringLike)
    const length = value.length
    this.reserve(length * 3 + 1)
    const buf = this.buf
    let pos = this.pos
    for (let i = 0; i < length; i++) {
      const code = value.charCodeAt(i)
      if (code < 128 && code > 0) buf[pos++] = code
      else {
        this.pos = pos
        i = this.codePoint(value, i)
        pos = this.pos
      }
    }
    buf[pos++] = 0
    this.pos = pos
  }

  private anyString(value: StringLike): void {
    for (let i = 0; i < value.length; i++) {
      this.reserve(4)
      i = this.codePoint(value, i)
    }
    this.byte(0)
  }

  /** Writes the code point at `i` (joining a surrogate pair as kiwi does) and returns the last index used. */
  private codePoint(value: StringLike, i: number): number {
    const a = value.charCodeAt(i)
    let codePoint: number
    if (i + 1 === value.length || a < 55296 || a >= 56320) codePoint = a
    else codePoint = (a << 10) + value.charCodeAt(++i) + (65536 - (55296 << 10) - 56320)
    if (codePoint === 0) throw new Error('Cannot encode a string containing the null character')
    const buf = this.buf
    let pos = this.pos
    if (codePoint < 128) buf[pos++] = codePoint
    else {
      if (codePoint < 2048) buf[pos++] = ((codePoint >> 6) & 31) | 192
      else {
        if (codePoint < 65536) buf[pos++] = ((codePoint >> 12) & 15) | 224
        else {
          buf[pos++] = ((codePoint >> 18) & 7) | 240
          buf[pos++] = ((codePoint >> 12) & 63) | 128
        }
        buf[pos++] = ((codePoint >> 6) & 63) | 128
      }
      buf[pos++] = (codePoint & 63) | 128
    }
    this.pos = pos
    return i
  }

  /** Bytes already encoded, as they are: `bytes` from `start` up to `end`. */
  raw(bytes: Uint8Array, start: number, end: number): void {
    const length = end - start
    this.reserve(length)
    const buf = this.buf
    let pos = this.pos
    // Records are short: a loop costs less than a view to copy from.
    if (length < 256) for (let i = start; i < end; i++) buf[pos++] = bytes[i]!
    else {
      buf.set(bytes.subarray(start, end), pos)
      pos += length
    }
    this.pos = pos
  }

  /** A byte array: its length, then its bytes. Something without a length is refused (kiwi would lose it). */
  byteArray(value: ArrayLike<number>, field: string): void {
    const length = value.length
    if (!Number.isSafeInteger(length) || length < 0) throw new Error(`Expected bytes for the field "${field}"`)
    this.varUint(length)
    this.reserve(length)
    this.buf.set(value, this.pos)
    this.pos += length
  }

  varUint64(value: bigint | string): void {
    if (typeof value === 'string') value = BigInt(value)
    else if (typeof value !== 'bigint') throw new Error('Expected bigint but got ' + typeof value + ': ' + value)
    if (value < 0 || value > UINT64_MAX) throw new Error('Outside uint64 range: ' + value)
    const mask = BigInt(127)
    const seven = BigInt(7)
    for (let i = 0; value > mask && i < 8; i++) {
      this.byte(Number(value & mask) | 128)
      value >>= seven
    }
    this.byte(Number(value))
  }

  varInt64(value: bigint | string): void {
    if (typeof value === 'string') value = BigInt(value)
    else if (typeof value !== 'bigint') throw new Error('Expected bigint but got ' + typeof value + ': ' + value)
    if (value < INT64_MIN || value > INT64_MAX) throw new Error('Outside int64 range: ' + value)
    const one = BigInt(1)
    this.varUint64(value < 0 ? ~(value << one) : value << one)
  }
}
