// Encoded geometry blobs (a command byte, then little-endian float32 points) to CanvasKit paths and back.
import type { CanvasKit, Path } from 'canvaskit-wasm'
import { CLOSE, CUBIC_TO, LINE_TO, MOVE_TO, QUAD_TO, commandPointCount } from '../../model/graph/geometry/commands-blob'
import type { GeometryPath, WindingRule } from '../../model/graph/nodes/vector-types'
import { fillTypeOf, type PathCommand } from './path-commands'

/**
 * The path of a blob. An unknown command byte ends the path there (the default fill rule then applies) and a
 * value that is no byte array gives an empty path. The caller deletes the path.
 */
export function pathFromCommandsBlob(ck: CanvasKit, blob: unknown, windingRule?: WindingRule): Path {
  const builder = new ck.PathBuilder()
  if (!(blob instanceof Uint8Array)) return builder.detachAndDelete()
  const data = new DataView(blob.buffer, blob.byteOffset, blob.byteLength)
  const at = (offset: number) => data.getFloat32(offset, true)
  let offset = 0
  let complete = true
  while (offset < blob.length) {
    const command = blob[offset] ?? -1
    const count = commandPointCount(command)
    if (count === undefined) {
      complete = false
      break
    }
    offset += 1
    if (blob.length - offset < count * 8) break
    const p = offset
    if (command === CLOSE) builder.close()
    else if (command === MOVE_TO) builder.moveTo(at(p), at(p + 4))
    else if (command === LINE_TO) builder.lineTo(at(p), at(p + 4))
    else if (command === QUAD_TO) builder.quadTo(at(p), at(p + 4), at(p + 8), at(p + 12))
    else builder.cubicTo(at(p), at(p + 4), at(p + 8), at(p + 12), at(p + 16), at(p + 20))
    offset += count * 8
  }
  builder.setFillType(fillTypeOf(ck, complete ? windingRule : 'NONZERO'))
  return builder.detachAndDelete()
}

/** The paths of a geometry list in one path (the first entry's fill rule); the caller deletes it. */
export function pathFromGeometry(ck: CanvasKit, geometry: readonly GeometryPath[]): Path {
  const [first] = geometry
  if (geometry.length === 1 && first) return pathFromCommandsBlob(ck, first.commandsBlob, first.windingRule)
  const builder = new ck.PathBuilder()
  builder.setFillType(fillTypeOf(ck, first?.windingRule))
  for (const entry of geometry) {
    const path = pathFromCommandsBlob(ck, entry.commandsBlob, entry.windingRule)
    builder.addPath(path)
    path.delete()
  }
  return builder.detachAndDelete()
}

/** A blob of the commands (codes 0, 1, 2 and 4). */
export function commandsToBlob(commands: readonly PathCommand[]): Uint8Array {
  let size = 0
  for (const command of commands) size += 1 + (command.op === 'close' ? 0 : command.op === 'cubic' ? 24 : 8)
  const blob = new Uint8Array(size)
  const data = new DataView(blob.buffer)
  let offset = 0
  const put = (...values: number[]) => {
    for (const value of values) {
      data.setFloat32(offset, value, true)
      offset += 4
    }
  }
  for (const command of commands) {
    if (command.op === 'close') {
      blob[offset++] = CLOSE
    } else if (command.op === 'cubic') {
      blob[offset++] = CUBIC_TO
      put(command.x1, command.y1, command.x2, command.y2, command.x, command.y)
    } else {
      blob[offset++] = command.op === 'move' ? MOVE_TO : LINE_TO
      put(command.x, command.y)
    }
  }
  return blob
}
