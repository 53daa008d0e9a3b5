import { parseSchema, type Schema } from 'kiwi-schema'
import { describe, expect, test } from 'vitest'
import { compileKiwiSchema } from './kiwi-codec'
import { checkKiwiSchema } from './kiwi-schema-check'

const field = (name: string, type: string | null, value: number, isArray = false) => ({
  name,
  type,
  value,
  isArray,
  isDeprecated: false,
  line: 0,
  column: 0,
})
const def = (name: string, kind: 'ENUM' | 'STRUCT' | 'MESSAGE', fields: ReturnType<typeof field>[]) => ({
  name,
  kind,
  fields,
  line: 0,
  column: 0,
})
const schema = (...definitions: ReturnType<typeof def>[]): Schema => ({ package: null, definitions })
const message = (...fields: ReturnType<typeof field>[]) => def('Message', 'MESSAGE', fields)

describe('checkKiwiSchema', () => {
  test('accepts a plain schema, which then compiles and round-trips', () => {
    const plain = parseSchema('enum Kind { A = 0; B = 1; } struct P { float x; } message Message { Kind kind = 1; P[] ps = 2; }')
    const codec = compileKiwiSchema(plain)
    const bytes = codec.encodeMessage({ kind: 'B', ps: [{ x: 2 }] })
    expect(codec.decodeMessage(bytes)).toEqual({ kind: 'B', ps: [{ x: 2 }] })
  })

  test.each([
    ['code in a definition name', schema(def('X"]=1;globalThis.owned=1;//', 'MESSAGE', [])), 'bad definition name'],
    ['code in a field name', schema(message(field('a"]=alert(1)//', 'uint', 1))), 'bad field name'],
    ['a prototype key as a name', schema(message(field('__proto__', 'uint', 1))), 'bad field name'],
    ['a prototype key as a type', schema(message(field('a', 'constructor', 1))), 'unknown type'],
    ['an unknown type', schema(message(field('a', 'Nope', 1))), 'unknown type'],
    ['a package', { package: 'evil', definitions: [] }, 'package'],
    ['a fractional field id', schema(message(field('a', 'uint', 1.5))), 'bad id'],
    ['an array of empty structs', schema(def('E', 'STRUCT', []), message(field('a', 'E', 1, true))), 'has no fields'],
    ['a struct inside itself', schema(def('S', 'STRUCT', [field('s', 'S', 0)])), 'contains itself'],
    ['a type defined twice', schema(message(), message()), 'defined twice'],
    ['an unknown kind', schema({ ...def('X', 'STRUCT', []), kind: 'CLASS' as 'STRUCT' }), 'bad kind'],
    ['more fields than any real schema', schema(...Array.from({ length: 6 }, (_, k) => def(`S${k}`, 'STRUCT', Array.from({ length: 20_000 }, (_, i) => field(`f${i}`, 'uint', i))))), 'too many fields'],
    ['an enum named as the decoder of a record', schema(def('P', 'STRUCT', [field('x', 'uint', 0)]), def('decodeP', 'ENUM', [])), 'the enum decodeP takes the name of the coder of P'],
  ])('refuses %s', (_, bad, reason) => {
    expect(() => checkKiwiSchema(bad as Schema)).toThrow(reason)
  })

  test.each([
    [schema(message(field('a', 'uint', 1), field('a', 'int', 2))), 'The field a is defined twice in Message'],
    [schema(def('E', 'ENUM', [field('A', null, 1), field('B', null, 1)])), 'The enum value 1 is used twice in E'],
    [schema(message(field('a', 'uint', 3), field('b', 'string', 3))), 'The field id 3 is used twice in Message'],
  ])('reports duplicates in the words of the schema checker', (bad, text) => {
    expect(() => checkKiwiSchema(bad)).toThrow(text)
  })

  test('nothing of a refused schema runs', () => {
    const bad = schema(message(field('x"]=(globalThis.ranFromSchema=1);//', 'uint', 1)))
    expect(() => compileKiwiSchema(bad)).toThrow()
    expect((globalThis as Record<string, unknown>).ranFromSchema).toBeUndefined()
  })
})
