// How a child's span along one axis follows its parent's change of size, by the child's constraint.
import type { Constraint } from '../nodes/node-types'

export interface AxisSpan {
  position: number
  size: number
}

/**
 * The child's position and size after the parent went from `oldSize` to `newSize`: `MAX` keeps the
 * far distance, `CENTER` the offset from the middle, `STRETCH` both distances, `SCALE` the proportions;
 * `MIN` keeps both. Instance materialisation and container resizing share this arithmetic.
 */
export function constrainAxis(constraint: Constraint, position: number, size: number, oldSize: number, newSize: number): AxisSpan {
  const delta = newSize - oldSize
  switch (constraint) {
    case 'MAX':
      return { position: position + delta, size }
    case 'CENTER':
      return { position: position + delta / 2, size }
    case 'STRETCH':
      return { position, size: Math.max(1, size + delta) }
    case 'SCALE': {
      if (oldSize <= 0) return { position, size }
      const ratio = newSize / oldSize
      return { position: position * ratio, size: Math.max(1, size * ratio) }
    }
    default:
      return { position, size }
  }
}
