// Outlines as plain command lists, shared by CanvasKit paths and the encoded blobs of fill geometry.
import type { CanvasKit, Path, PathBuilder } from 'canvaskit-wasm'
import type { WindingRule } from '../../model/graph/nodes/vector-types'

export type PathCommand =
  | { op: 'move'; x: number; y: number }
  | { op: 'line'; x: number; y: number }
  | { op: 'cubic'; x1: number; y1: number; x2: number; y2: number; x: number; y: number }
  | { op: 'close' }

export function appendCommands(builder: PathBuilder, commands: readonly PathCommand[]): void {
  for (const command of commands) {
    if (command.op === 'move') builder.moveTo(command.x, command.y)
    else if (command.op === 'line') builder.lineTo(command.x, command.y)
    else if (command.op === 'cubic') builder.cubicTo(command.x1, command.y1, command.x2, command.y2, command.x, command.y)
    else builder.close()
  }
}

export function fillTypeOf(ck: CanvasKit, windingRule: WindingRule | undefined) {
  return windingRule === 'EVENODD' ? ck.FillType.EvenOdd : ck.FillType.Winding
}

/** A CanvasKit path of the commands; the caller deletes it. */
export function pathFromCommands(ck: CanvasKit, commands: readonly PathCommand[], windingRule?: WindingRule): Path {
  const builder = new ck.PathBuilder()
  builder.setFillType(fillTypeOf(ck, windingRule))
  appendCommands(builder, commands)
  return builder.detachAndDelete()
}
