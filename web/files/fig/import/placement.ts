import { kiwiMatrix, num, rec } from './kiwi-values'

export interface Placement {
  x: number
  y: number
  width: number
  height: number
  rotation: number
  flipX: boolean
  flipY: boolean
}

/**
 * A node's box from its size and transform: x, y are the top-left corner of the box that is then
 * rotated about its centre. A vertical mirror arrives as a horizontal one plus 180°. The box is
 * written into `out`, a node being built or by default a new record.
 */
export function placementOf<T extends Placement>(size: unknown, transform: unknown, out: T = {} as T): T {
  const box = rec(size)
  const width = num(box?.x, 100)
  const height = num(box?.y, 100)
  out.width = width
  out.height = height
  out.flipY = false
  const m = kiwiMatrix(transform)
  if (!m) {
    out.x = 0
    out.y = 0
    out.rotation = 0
    out.flipX = false
    return out
  }
  const flipX = m.m00 * m.m11 - m.m01 * m.m10 < 0
  const radians = Math.atan2(m.m10, flipX ? m.m11 : m.m00)
  const c = Math.cos(radians)
  const s = Math.sin(radians)
  const p = flipX ? -c : c
  const q = flipX ? s : -s
  out.x = m.m02 - width / 2 + (p * width) / 2 + (q * height) / 2
  out.y = m.m12 - height / 2 + (s * width) / 2 + (c * height) / 2
  out.rotation = (radians * 180) / Math.PI
  out.flipX = flipX
  return out
}
