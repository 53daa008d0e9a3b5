// Rectangles and rounded rectangles handed to the engine's drawing calls, which copy them in as they are called:
// one record of each, refilled for every box and oval of a frame, rather than a new typed array each.
import type { RRect } from 'canvaskit-wasm'
import type { ShapeNode } from '../geometry/shape-paths'
import { writeRRect } from '../geometry/shape-paths'

const RECT = new Float32Array(4)
const RRECT = new Float32Array(12)

/** The rectangle from (left, top) to (right, bottom), valid until the next call. */
export function scratchRect(left: number, top: number, right: number, bottom: number): Float32Array {
  RECT[0] = left
  RECT[1] = top
  RECT[2] = right
  RECT[3] = bottom
  return RECT
}

/** The node's rounded rectangle moved by (dx, dy), valid until the next call. */
export function scratchRRect(node: ShapeNode, dx: number, dy: number): RRect {
  return writeRRect(RRECT, node, 0, dx, dy)
}
