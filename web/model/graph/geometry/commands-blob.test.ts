import { describe, expect, it } from 'vitest'
import {
  commandPointCount,
  geometryBounds,
  scaleGeometryPaths,
  transformCommandsBlob,
  transformGeometryPaths,
} from './commands-blob'
import type { GeometryPath } from '../nodes/vector-types'

const hex = (text: string): Uint8Array => new Uint8Array(text.split(' ').map((byte) => parseInt(byte, 16)))
const bytesOf = (blob: Uint8Array): string => [...blob].map((byte) => byte.toString(16).padStart(2, '0')).join(' ')

// Move to (0, 0), line to (10, 0), close.
const LINE = '01 00 00 00 00 00 00 00 00 02 00 00 20 41 00 00 00 00 00'

const path = (blob: Uint8Array, extra: Partial<GeometryPath> = {}): GeometryPath => ({ windingRule: 'NONZERO', commandsBlob: blob, ...extra })

describe('commands blob', () => {
  it.each([
    [0, 0],
    [1, 1],
    [2, 1],
    [3, 2],
    [4, 3],
    [5, undefined],
    [255, undefined],
  ])('command %s carries %s points', (command, count) => {
    expect(commandPointCount(command)).toBe(count)
  })

  it('maps every point and keeps the command bytes', () => {
    const moved = transformCommandsBlob(hex(LINE), 2, 0, 0, 1, 5)
    expect(bytesOf(moved)).toBe('01 00 00 a0 40 00 00 00 00 02 00 00 c8 41 00 00 00 00 00')
    expect(bytesOf(transformCommandsBlob(hex(LINE), 1, 0, 0, 1))).toBe(LINE)
  })

  it('reads a blob held at an offset inside a larger buffer', () => {
    const buffer = new Uint8Array(3 + 19)
    buffer.set(hex(LINE), 3)
    expect(geometryBounds([path(buffer.subarray(3))])).toEqual({ x: 0, y: 0, width: 10, height: 0 })
  })

  it.each([
    ['stops at an unknown command byte', `01 00 00 80 3f 00 00 00 40 07 02 00 00 20 41 00 00 00 00`, '01 00 00 80 3f 00 00 00 40'],
    ['drops a point cut short', `01 00 00 80 3f 00 00 00 40 02 00 00 20`, '01 00 00 80 3f 00 00 00 40 02'],
  ])('%s', (_case, input, output) => {
    expect(bytesOf(transformCommandsBlob(hex(input), 1, 0, 0, 1))).toBe(output)
    expect(geometryBounds([path(hex(input))])).toEqual({ x: 1, y: 2, width: 0, height: 0 })
  })

  it('bounds every point of every blob, control points included, and none for no points', () => {
    const cubic = new Uint8Array(1 + 8 + 1 + 24)
    const view = new DataView(cubic.buffer)
    cubic[0] = 1
    cubic[9] = 4
    ;[-5, 3, 20, -8, 4, 4].forEach((value, k) => view.setFloat32(10 + 4 * k, value, true))
    expect(geometryBounds([path(hex(LINE)), path(cubic)])).toEqual({ x: -5, y: -8, width: 25, height: 12 })
    expect(geometryBounds([path(hex('00')), path(new Uint8Array())])).toBeNull()
    expect(geometryBounds([])).toBeNull()
  })

  it('transforms and scales paths into new paths with cloned fills and no style link', () => {
    const fills = [{ type: 'SOLID' as const, color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }]
    const source = path(hex(LINE), { windingRule: 'EVENODD', fills, fillStyleId: 'S:1' })
    const [moved] = transformGeometryPaths([source], 1, 0, 0, 1, 0, 3)
    expect(moved?.windingRule).toBe('EVENODD')
    expect(moved?.fills).toEqual(fills)
    expect(moved?.fills?.[0]?.color).not.toBe(fills[0]?.color)
    expect(moved).not.toHaveProperty('fillStyleId')
    expect(geometryBounds(moved ? [moved] : [])).toEqual({ x: 0, y: 3, width: 10, height: 0 })

    const [same] = scaleGeometryPaths([source], 1, 1)
    expect(same?.commandsBlob).not.toBe(source.commandsBlob)
    expect(bytesOf(same?.commandsBlob ?? new Uint8Array())).toBe(LINE)
    expect(geometryBounds(scaleGeometryPaths([source], 3, 2))).toEqual({ x: 0, y: 0, width: 30, height: 0 })
  })
})
