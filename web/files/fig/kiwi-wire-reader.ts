import type { Definition, Schema } from 'kiwi-schema'

/**
 * Reads kiwi wire data by a decoded schema without compiling it, so that parts of a message can be
 * skipped or picked out cheaply. Only used for quick scans; full decoding is kiwi's.
 */
export class KiwiWireReader {
  private offset = 0
  private readonly definitions: Map<string, Definition>
  private readonly fieldsById = new Map<Definition, Map<number, Definition['fields'][number]>>()

  constructor(
    private readonly bytes: Uint8Array,
    schema: Schema,
  ) {
    this.definitions = new Map(schema.definitions.map((definition) => [definition.name, definition]))
  }

  definition(name: string): Definition | undefined {
    return this.definitions.get(name)
  }

  private need(count: number) {
    if (this.offset + count > this.bytes.length) throw new Error('Unexpected end of Kiwi message')
  }

  readByte(): number {
    this.need(1)
    return this.bytes[this.offset++] as number
  }

  readVarUint(): number {
    let result = 0
    for (let shift = 0; shift < 35; shift += 7) {
      const byte = this.readByte()
      result |= (byte & 127) << shift
      if (!(byte & 128)) break
    }
    return result >>> 0
  }

  readString(): string {
    const end = this.bytes.indexOf(0, this.offset)
    if (end < 0) throw new Error('Unterminated string in Kiwi message')
    const text = new TextDecoder().decode(this.bytes.subarray(this.offset, end))
    this.offset = end + 1
    return text
  }

  private skipVarInt64() {
    for (let i = 0; i < 9; i++) if (!(this.readByte() & 128)) return
  }

  fieldById(definition: Definition, id: number) {
    let byId = this.fieldsById.get(definition)
    if (!byId) {
      byId = new Map(definition.fields.map((field) => [field.value, field]))
      this.fieldsById.set(definition, byId)
    }
    const field = byId.get(id)
    if (!field) throw new Error(`Invalid field ${id} in Kiwi ${definition.name}`)
    return field
  }

  enumName(type: string, value: number): string | null {
    const definition = this.definitions.get(type)
    return definition?.fields.find((field) => field.value === value)?.name ?? null
  }

  /** Reads one value of a type; structs and messages come back as plain records. */
  read(type: string): unknown {
    switch (type) {
      case 'bool':
        return this.readByte() !== 0
      case 'byte':
        return this.readByte()
      case 'uint':
        return this.readVarUint()
      case 'string':
        return this.readString()
      default: {
        const definition = this.definitions.get(type)
        if (!definition || definition.kind === 'ENUM') {
          this.skip(type, false)
          return undefined
        }
        const record: Record<string, unknown> = Object.create(null)
        if (definition.kind === 'STRUCT') {
          for (const field of definition.fields) record[field.name] = this.readField(field)
          return record
        }
        for (let id = this.readVarUint(); id !== 0; id = this.readVarUint()) {
          const field = this.fieldById(definition, id)
          record[field.name] = this.readField(field)
        }
        return record
      }
    }
  }

  private readField(field: Definition['fields'][number]): unknown {
    if (field.isArray || field.type === null) {
      this.skip(field.type ?? 'uint', field.isArray)
      return undefined
    }
    return this.read(field.type)
  }

  /** Skips one value (or array) of a type. */
  skip(type: string, isArray: boolean): void {
    if (isArray) {
      const count = this.readVarUint()
      if (type === 'byte') {
        this.need(count)
        this.offset += count
        return
      }
      for (let i = 0; i < count; i++) this.skip(type, false)
      return
    }
    switch (type) {
      case 'bool':
      case 'byte':
        this.need(1)
        this.offset += 1
        return
      case 'int':
      case 'uint':
        this.readVarUint()
        return
      case 'float':
        if (this.readByte() !== 0) {
          this.need(3)
          this.offset += 3
        }
        return
      case 'string':
        this.readString()
        return
      case 'int64':
      case 'uint64':
        this.skipVarInt64()
        return
    }
    const definition = this.definitions.get(type)
    if (!definition) throw new Error(`Invalid Kiwi field type: ${type}`)
    if (definition.kind === 'ENUM') {
      this.readVarUint()
    } else if (definition.kind === 'STRUCT') {
      for (const field of definition.fields) this.skip(field.type ?? 'uint', field.isArray)
    } else {
      for (let id = this.readVarUint(); id !== 0; id = this.readVarUint()) {
        const field = this.fieldById(definition, id)
        this.skip(field.type ?? 'uint', field.isArray)
      }
    }
  }
}
