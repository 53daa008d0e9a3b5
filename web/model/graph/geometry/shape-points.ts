import type { Point } from '../nodes/basic-types'
import type { SceneNode } from '../nodes/node-types'

/**
 * Outline corners of a regular polygon or star in the node box: the first at the top centre, the rest
 * clockwise on screen; a star alternates outer and inner points. At least three corners.
 */
export function polygonPoints(
  node: Pick<SceneNode, 'type' | 'width' | 'height' | 'pointCount' | 'starInnerRadius'>,
): Point[] {
  const cx = node.width / 2
  const cy = node.height / 2
  const corners = Math.max(3, Math.floor(node.pointCount) || 0)
  const star = node.type === 'STAR'
  const count = star ? corners * 2 : corners
  const points: Point[] = []
  for (let k = 0; k < count; k++) {
    const angle = -Math.PI / 2 + (2 * Math.PI * k) / count
    const factor = star && k % 2 === 1 ? node.starInnerRadius : 1
    points.push({ x: cx + cx * factor * Math.cos(angle), y: cy + cy * factor * Math.sin(angle) })
  }
  return points
}
