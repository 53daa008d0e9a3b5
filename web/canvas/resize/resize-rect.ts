// The box a resize handle drag asks for. Deltas here are already in the node's own axes, so the
// rule is the same for plain and rotated nodes; placing the box back in the parent is `placeResized`.
import type { Point, Rect } from '../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { localTransform } from '../../model/graph/tree/transform'
import type { HandleName } from '../tools/transform-handles'

export const movesLeft = (handle: HandleName) => handle.includes('w')
export const movesRight = (handle: HandleName) => handle.includes('e')
export const movesTop = (handle: HandleName) => handle.startsWith('n')
export const movesBottom = (handle: HandleName) => handle.startsWith('s')

const signOr1 = (value: number) => (value < 0 ? -1 : 1)

/**
 * The new box for a drag by (dx, dy) from `R`: the moving edges follow the pointer, Shift keeps the
 * ratio about the opposite edge or corner, a crossed edge mirrors the box across the anchor.
 */
export function resizedRect(handle: HandleName, R: Rect, dx: number, dy: number, keepAspect: boolean): Rect {
  let { x, y, width, height } = R
  if (movesRight(handle)) width = R.width + dx
  if (movesLeft(handle)) {
    x = R.x + dx
    width = R.width - dx
  }
  if (movesBottom(handle)) height = R.height + dy
  if (movesTop(handle)) {
    y = R.y + dy
    height = R.height - dy
  }
  if (keepAspect && R.width > 0 && R.height > 0) {
    const ratio = R.width / R.height
    if (handle === 'n' || handle === 's') {
      width = Math.abs(height) * ratio
      x = R.x + (R.width - width) / 2
    } else if (handle === 'e' || handle === 'w') {
      height = Math.abs(width) / ratio
      y = R.y + (R.height - height) / 2
    } else if (Math.abs(dx) > Math.abs(dy)) {
      height = (Math.abs(width) / ratio) * signOr1(height)
    } else {
      width = Math.abs(height) * ratio * signOr1(width)
    }
    if (movesLeft(handle)) x = R.x + R.width - width
    if (movesTop(handle)) y = R.y + R.height - height
  }
  if (width < 0) {
    x += width
    width = -width
  }
  if (height < 0) {
    y += height
    height = -height
  }
  return { x, y, width: Math.max(1, width), height: Math.max(1, height) }
}

/**
 * Where the node must sit so that its new box covers the same stretch of its own axes as `rect` did in
 * the old frame: for a plain node that is `rect` itself, for a rotated or mirrored one the position is
 * corrected for the centre moving, so the anchored edge stays put in the parent.
 */
export function placeResized(node: Pick<SceneNode, 'x' | 'y' | 'width' | 'height' | 'rotation' | 'flipX' | 'flipY'>, rect: Rect): Rect {
  const old = localTransform(node)
  const moved = localTransform({ ...node, ...rect })
  const offset: Point = { x: rect.x - node.x, y: rect.y - node.y }
  // The old frame's image of the new box's corner, less where the new frame puts its corner.
  const wantX = (old[0] ?? 1) * offset.x + (old[1] ?? 0) * offset.y + (old[2] ?? 0)
  const wantY = (old[3] ?? 0) * offset.x + (old[4] ?? 1) * offset.y + (old[5] ?? 0)
  return { x: rect.x + wantX - (moved[2] ?? 0), y: rect.y + wantY - (moved[5] ?? 0), width: rect.width, height: rect.height }
}
