import { describe, expect, test } from 'vitest'
import { readFigKiwiContainer, splitFigKiwiContainer } from './fig-container'

function container(version: number, ...chunks: (Uint8Array | { claims: number; bytes: number })[]): Uint8Array {
  const parts: number[] = [...new TextEncoder().encode('fig-kiwi')]
  const u32 = (value: number) => parts.push(value & 255, (value >>> 8) & 255, (value >>> 16) & 255, value >>> 24)
  u32(version)
  for (const chunk of chunks) {
    if (chunk instanceof Uint8Array) {
      u32(chunk.length)
      parts.push(...chunk)
    } else {
      u32(chunk.claims)
      parts.push(...new Uint8Array(chunk.bytes))
    }
  }
  return new Uint8Array(parts)
}

describe('readFigKiwiContainer', () => {
  test('reads the version and every chunk, ignoring a tail shorter than a length field', () => {
    const bytes = container(106, new Uint8Array([1, 2]), new Uint8Array([3]), new Uint8Array([]))
    const withTail = new Uint8Array([...bytes, 9, 9, 9])
    const read = readFigKiwiContainer(withTail)
    expect(read.version).toBe(106)
    expect(read.chunks.map((chunk) => [...chunk])).toEqual([[1, 2], [3], []])
  })

  test.each([
    ['a wrong magic', new TextEncoder().encode('fig-kiwX\0\0\0\0\0\0\0\0\0\0\0\0')],
    ['a single chunk', container(101, new Uint8Array([1]))],
    ['a header cut short', new TextEncoder().encode('fig-kiwi')],
  ])('refuses %s', (_, bytes) => {
    expect(() => readFigKiwiContainer(bytes)).toThrow('Invalid fig-kiwi container')
  })

  test('names the offset of a length that runs past the end', () => {
    const bytes = container(101, new Uint8Array(5), { claims: 1000, bytes: 7 })
    expect(() => readFigKiwiContainer(bytes)).toThrow(
      'Corrupted .fig file: chunk at offset 21 declares length 1000 but only 7 bytes remain',
    )
  })
})

describe('splitFigKiwiContainer', () => {
  test('cuts a chunk that runs past the end instead of failing', () => {
    const bytes = container(101, new Uint8Array([1]), { claims: 10, bytes: 3 })
    expect(splitFigKiwiContainer(bytes)?.map((chunk) => chunk.length)).toEqual([1, 3])
  })

  test.each([
    ['no magic', new Uint8Array([80, 75, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0])],
    ['one chunk', container(101, new Uint8Array([1]))],
  ])('answers null for %s', (_, bytes) => {
    expect(splitFigKiwiContainer(bytes)).toBeNull()
  })
})
