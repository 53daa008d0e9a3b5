import type { Matrix } from '../../../model/graph/nodes/basic-types'
import { kiwiMatrix, num, rec } from './kiwi-values'

export interface Placement {
  x: number
  y: number
  width: number
  height: number
  rotation: number
  flipX: boolean
  flipY: false
}

/**
 * A node's box from its size and transform: x, y are the top-left corner of the box that is then
 * rotated about its centre. A vertical mirror arrives as a horizontal one plus 180°.
 */
export function placementOf(size: unknown, transform: unknown): Placement {
  const box = rec(size)
  const width = num(box?.x, 100)
  const height = num(box?.y, 100)
  const m: Matrix | null = kiwiMatrix(transform)
  if (!m) return { x: 0, y: 0, width, height, rotation: 0, flipX: false, flipY: false }
  return { ...placeInMatrix(m, width, height), width, height, flipY: false }
}

export function placeInMatrix(m: Matrix, width: number, height: number) {
  const flipX = m.m00 * m.m11 - m.m01 * m.m10 < 0
  const radians = Math.atan2(m.m10, flipX ? m.m11 : m.m00)
  const c = Math.cos(radians)
  const s = Math.sin(radians)
  const p = flipX ? -c : c
  const q = flipX ? s : -s
  return {
    x: m.m02 - width / 2 + (p * width) / 2 + (q * height) / 2,
    y: m.m12 - height / 2 + (s * width) / 2 + (c * height) / 2,
    rotation: (radians * 180) / Math.PI,
    flipX,
  }
}
