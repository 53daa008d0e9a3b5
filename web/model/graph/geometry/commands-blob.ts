// The encoded outline of a geometry path: command bytes, each followed by its points as pairs of
// little-endian 32-bit floats. Readers stop at the first unknown command byte and drop a point
// that is cut short.
import type { Rect } from '../nodes/basic-types'
import { boundsToRect, emptyBounds, extendBounds } from './bounds'
import { cloneFills, cloneGeometryPaths } from '../copying/clone-values'
import type { GeometryPath } from '../nodes/vector-types'

export const CLOSE = 0
export const MOVE_TO = 1
export const LINE_TO = 2
export const QUAD_TO = 3
export const CUBIC_TO = 4

const POINT_BYTES = 8
const POINT_COUNTS = [0, 1, 1, 2, 3]

/** Points that follow a command byte; undefined for a byte that is no command. */
export function commandPointCount(command: number): number | undefined {
  return POINT_COUNTS[command]
}

function view(blob: Uint8Array): DataView {
  return new DataView(blob.buffer, blob.byteOffset, blob.byteLength)
}

/** Calls `command` with the offset of every command byte read and `visit` with that of every complete point. */
function forEachPoint(blob: Uint8Array, visit: (offset: number) => void, command?: (offset: number) => void): void {
  let offset = 0
  while (offset < blob.length) {
    const count = commandPointCount(blob[offset] ?? -1)
    if (count === undefined) break
    command?.(offset)
    offset += 1
    for (let k = 0; k < count; k++) {
      if (blob.length - offset < POINT_BYTES) return
      visit(offset)
      offset += POINT_BYTES
    }
  }
}

/** A new blob with every point (x, y) mapped to (a·x + b·y + tx, c·x + d·y + ty). */
export function transformCommandsBlob(
  blob: Uint8Array,
  a: number,
  b: number,
  c: number,
  d: number,
  tx = 0,
  ty = 0,
): Uint8Array {
  const input = view(blob)
  const out = new Uint8Array(blob.length)
  const output = view(out)
  let written = 0
  forEachPoint(
    blob,
    (offset) => {
      const x = input.getFloat32(offset, true)
      const y = input.getFloat32(offset + 4, true)
      output.setFloat32(written, a * x + b * y + tx, true)
      output.setFloat32(written + 4, c * x + d * y + ty, true)
      written += POINT_BYTES
    },
    (offset) => {
      out[written] = blob[offset] ?? 0
      written += 1
    },
  )
  return out.slice(0, written)
}

export function transformGeometryPaths(
  paths: readonly GeometryPath[],
  a: number,
  b: number,
  c: number,
  d: number,
  tx: number,
  ty: number,
): GeometryPath[] {
  return paths.map((path) => {
    const copy: GeometryPath = {
      windingRule: path.windingRule,
      commandsBlob: transformCommandsBlob(path.commandsBlob, a, b, c, d, tx, ty),
    }
    if (path.fills) copy.fills = cloneFills(path.fills)
    return copy
  })
}

export function scaleGeometryPaths(paths: readonly GeometryPath[], sx: number, sy: number): GeometryPath[] {
  if (sx === 1 && sy === 1) return cloneGeometryPaths(paths)
  return transformGeometryPaths(paths, sx, 0, 0, sy, 0, 0)
}

/** The box around every point of every blob, control points included; null when there is none. */
export function geometryBounds(paths: readonly GeometryPath[]): Rect | null {
  const bounds = emptyBounds()
  let any = false
  for (const path of paths) {
    const data = view(path.commandsBlob)
    forEachPoint(path.commandsBlob, (offset) => {
      any = true
      extendBounds(bounds, data.getFloat32(offset, true), data.getFloat32(offset + 4, true))
    })
  }
  return any ? boundsToRect(bounds) : null
}

const LETTERS: Record<number, string> = { [CLOSE]: 'Z', [MOVE_TO]: 'M', [LINE_TO]: 'L', [QUAD_TO]: 'Q', [CUBIC_TO]: 'C' }

/** An encoded outline as SVG path text; reading stops at an unknown command or a point cut short. */
export function commandsBlobToPathText(blob: Uint8Array, formatNumber: (value: number) => string = String): string {
  const data = new DataView(blob.buffer, blob.byteOffset, blob.byteLength)
  let path = ''
  let offset = 0
  while (offset < blob.length) {
    const command = blob[offset]!
    const count = commandPointCount(command)
    if (count === undefined || blob.length - offset - 1 < count * 8) break
    offset += 1
    const numbers: string[] = []
    for (let k = 0; k < count * 2; k++, offset += 4) numbers.push(formatNumber(data.getFloat32(offset, true)))
    path += LETTERS[command] + numbers.join(' ')
  }
  return path
}
