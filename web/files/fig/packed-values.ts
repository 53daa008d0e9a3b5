import { setOwn } from '../../model/graph/copying/deep-copy'
import { emptyDict } from '../../model/graph/nodes/dict'

// A compact form for plain data sent between threads: codes and numbers in typed arrays that are
// transferred rather than copied, strings in one list, byte arrays once per transfer. Structured
// cloning of a large document's records costs several times more on both ends.

/** One packed part: read back with a `PackedReader` in the order it was written. */
export interface PackedData {
  codes: Uint32Array
  numbers: Float64Array
  strings: string[]
  /** Byte arrays first met in this part; later parts of the same transfer refer back to them. */
  bytes: Uint8Array[]
  /** Values of other kinds, left to structured cloning. */
  others: unknown[]
}

// Value tags in the code stream.
const UNDEFINED = 0
const NULL = 1
const FALSE = 2
const TRUE = 3
const NUMBER = 4
const STRING = 5
const ARRAY = 6
const OBJECT = 7
const DICT = 8
const MAP = 9
const SET = 10
const BYTES = 11
const OTHER = 12
const PATCH = 13

/** Byte arrays already sent in a transfer, by identity, so that each crosses once and stays shared. */
export class SentBytes {
  readonly index = new Map<Uint8Array, number>()
}

function isPlainObject(value: object): boolean {
  const proto = Object.getPrototypeOf(value) as unknown
  return proto === Object.prototype || proto === null
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value) && !(value instanceof Uint8Array) && isPlainObject(value)
}

function isEmpty(value: unknown): boolean {
  if (Array.isArray(value)) return value.length === 0
  if (value instanceof Map || value instanceof Set) return value.size === 0
  if (!isRecord(value)) return false
  for (const key in value) if (Object.hasOwn(value, key)) return false
  return true
}

const RECENT_MASK = 1023

/** `into`, twice the length of `full`, holding what `full` holds. */
function doubled<T extends Uint32Array | Float64Array>(full: T, into: T): T {
  into.set(full)
  return into
}

export class PackedWriter {
  private codes = new Uint32Array(1024)
  private codeCount = 0
  private numbers = new Float64Array(256)
  private numberCount = 0
  private readonly strings: string[] = []
  private readonly recent: (string | undefined)[] = new Array<string | undefined>(RECENT_MASK + 1)
  private readonly recentIndex = new Uint32Array(RECENT_MASK + 1)
  private readonly bytes: Uint8Array[] = []
  private readonly others: unknown[] = []

  constructor(private readonly sent: SentBytes) {}

  code(code: number): void {
    if (this.codeCount === this.codes.length) this.codes = doubled(this.codes, new Uint32Array(this.codes.length * 2))
    this.codes[this.codeCount++] = code
  }

  /** Reserves a code to be filled in later with `patch`, for counts known only afterwards. */
  placeholder(): number {
    this.code(0)
    return this.codeCount - 1
  }

  patch(at: number, code: number): void {
    this.codes[at] = code
  }

  number(value: number): void {
    if (this.numberCount === this.numbers.length) this.numbers = doubled(this.numbers, new Float64Array(this.numbers.length * 2))
    this.numbers[this.numberCount++] = value
  }

  /**
   * A string that repeats (field names, kinds) is stored once or a few times per part: a small
   * cache by a cheap hash of the text finds repeats, at a fraction of the cost of a map lookup for
   * every string of a document.
   */
  string(value: string): void {
    const n = value.length
    const slot = n === 0 ? 0 : (n * 31 + value.charCodeAt(0) * 7 + value.charCodeAt(n >> 1) * 3 + value.charCodeAt(n - 1)) & RECENT_MASK
    if (this.recent[slot] === value) return this.code(this.recentIndex[slot]!)
    const index = this.strings.push(value) - 1
    this.recent[slot] = value
    this.recentIndex[slot] = index
    this.code(index)
  }

  /** A string that never repeats (ids) skips the lookup. */
  uniqueString(value: string): void {
    this.code(this.strings.push(value) - 1)
  }

  value(value: unknown): void {
    switch (typeof value) {
      case 'undefined':
        return this.code(UNDEFINED)
      case 'boolean':
        return this.code(value ? TRUE : FALSE)
      case 'number':
        this.code(NUMBER)
        return this.number(value)
      case 'string':
        this.code(STRING)
        return this.string(value)
      case 'object':
        if (value === null) return this.code(NULL)
        if (Array.isArray(value)) return this.array(value)
        if (value instanceof Uint8Array) return this.byteArray(value)
        if (value instanceof Map) return this.map(value)
        if (value instanceof Set) return this.set(value)
        if (isPlainObject(value)) return this.record(value as Record<string, unknown>)
    }
    this.code(OTHER)
    this.code(this.others.push(value) - 1)
  }

  /**
   * A value the reader lays over `base`, a value it holds an equal copy of (a new node's default):
   * a record goes as the fields that differ from the base's, recursively, which saves most of the
   * records inside a node. Undefined fields and empty lists or maps where the base has empty ones
   * keep the base's. A frozen base (a map new nodes share) is never laid over: it is sent whole.
   */
  valueOver(value: unknown, base: unknown): void {
    if (!isRecord(value) || !isRecord(base) || Object.getPrototypeOf(value) !== Object.getPrototypeOf(base) || Object.isFrozen(base)) {
      return this.value(value)
    }
    this.code(PATCH)
    const count = this.placeholder()
    let n = 0
    for (const key in value) {
      const item = value[key]
      // Own fields only: a base's `__proto__` is no field to lay anything over.
      const fallback = Object.hasOwn(base, key) ? base[key] : undefined
      if (item === undefined || item === fallback || (isEmpty(item) && isEmpty(fallback))) continue
      this.string(key)
      this.valueOver(item, fallback)
      n++
    }
    this.patch(count, n)
  }

  private array(value: unknown[]): void {
    this.code(ARRAY)
    this.code(value.length)
    for (let i = 0; i < value.length; i++) this.value(value[i])
  }

  private record(value: Record<string, unknown>): void {
    this.code(Object.getPrototypeOf(value) === null ? DICT : OBJECT)
    const count = this.placeholder()
    let n = 0
    for (const key in value) {
      this.string(key)
      this.value(value[key])
      n++
    }
    this.patch(count, n)
  }

  private map(value: Map<unknown, unknown>): void {
    this.code(MAP)
    this.code(value.size)
    for (const [key, item] of value) {
      this.value(key)
      this.value(item)
    }
  }

  private set(value: Set<unknown>): void {
    this.code(SET)
    this.code(value.size)
    for (const item of value) this.value(item)
  }

  private byteArray(value: Uint8Array): void {
    let index = this.sent.index.get(value)
    if (index === undefined) {
      index = this.sent.index.size
      this.sent.index.set(value, index)
      this.bytes.push(value)
    }
    this.code(BYTES)
    this.code(index)
  }

  /** The part written so far; its typed arrays are its own, ready to be transferred. */
  finish(): PackedData {
    return {
      codes: this.codes.slice(0, this.codeCount),
      numbers: this.numbers.slice(0, this.numberCount),
      strings: this.strings,
      bytes: this.bytes,
      others: this.others,
    }
  }
}

/** The buffers of a part to hand over rather than copy. */
export function transferablesOf(part: PackedData): ArrayBuffer[] {
  return [part.codes.buffer as ArrayBuffer, part.numbers.buffer as ArrayBuffer]
}

/** Byte arrays received in a transfer, in the order they were first sent. */
export type ReceivedBytes = Uint8Array[]

export const MALFORMED = 'Malformed graph part'

export class PackedReader {
  private codeAt = 0
  private numberAt = 0

  constructor(
    private readonly part: PackedData,
    private readonly received: ReceivedBytes,
  ) {
    for (const bytes of part.bytes) received.push(bytes)
  }

  get done(): boolean {
    return this.codeAt >= this.part.codes.length
  }

  code(): number {
    const code = this.part.codes[this.codeAt++]
    if (code === undefined) throw new Error(MALFORMED)
    return code
  }

  string(): string {
    const value = this.part.strings[this.code()]
    if (value === undefined) throw new Error(MALFORMED)
    return value
  }

  /** The next value; a value sent with `valueOver` is laid over `base`, which must be the reader's copy of that base. */
  value(base?: unknown): unknown {
    switch (this.code()) {
      case UNDEFINED:
        return undefined
      case NULL:
        return null
      case FALSE:
        return false
      case TRUE:
        return true
      case NUMBER:
        if (this.numberAt >= this.part.numbers.length) throw new Error(MALFORMED)
        return this.part.numbers[this.numberAt++]
      case STRING:
        return this.string()
      case ARRAY: {
        const length = this.code()
        const out: unknown[] = []
        for (let i = 0; i < length; i++) out.push(this.value())
        return out
      }
      case OBJECT:
        return this.freshFields({})
      case DICT:
        return this.freshFields(emptyDict<unknown>())
      case MAP: {
        const size = this.code()
        const out = new Map<unknown, unknown>()
        for (let i = 0; i < size; i++) out.set(this.value(), this.value())
        return out
      }
      case SET: {
        const size = this.code()
        const out = new Set<unknown>()
        for (let i = 0; i < size; i++) out.add(this.value())
        return out
      }
      case BYTES: {
        const bytes = this.received[this.code()]
        if (!bytes) throw new Error(MALFORMED)
        return bytes
      }
      case OTHER: {
        const index = this.code()
        if (index >= this.part.others.length) throw new Error(MALFORMED)
        return this.part.others[index]
      }
      case PATCH:
        if (!isRecord(base)) throw new Error(MALFORMED)
        return this.fields(base)
      default:
        throw new Error(MALFORMED)
    }
  }

  /**
   * Reads key and value pairs into a new record: no field of it is a base to lay a value over, which
   * spares a lookup per field of every record of a document.
   */
  private freshFields<T extends object>(target: T): T {
    const record = target as Record<string, unknown>
    const count = this.code()
    for (let i = 0; i < count; i++) {
      const key = this.string()
      const value = this.value()
      if (key === '__proto__') setOwn(record, key, value)
      else record[key] = value
    }
    return target
  }

  /** Reads `count` key and value pairs into `target`; a key named `__proto__` stays an own field. */
  fields<T extends object>(target: T, count = this.code()): T {
    const record = target as Record<string, unknown>
    for (let i = 0; i < count; i++) {
      const key = this.string()
      setOwn(record, key, this.value(Object.hasOwn(record, key) ? record[key] : undefined))
    }
    return target
  }
}
