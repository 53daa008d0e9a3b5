// Leaves drawn in their parent's space, moved by their position, rather than under a transform of their own: the
// transform (save, translate, restore) costs more than drawing a small shape. The engine maps both to the device in
// 32-bit floats, summing in different orders; they agree to the bit only where no sum or product rounds, so this
// is done only where every value lies on a coarse grid and stays small, and only when drawing straight to the
// surface: a recorded picture may be replayed under another matrix.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { Fill } from '../../model/graph/nodes/paint-types'
import { hasCornerRadius, nodeCornerRadii } from '../geometry/corner-radii'
import { needsIsolation } from './blend-modes'
import { nodeLayoutGrids } from './layout-grids'
import { noiseEffects } from './noise-effect'
import type { SceneOverlayState } from './overlay-state'
import { strokesAsDeviceRect } from './simple-strokes'

/** An axis-aligned space of power-of-two scales and on-grid translations, as the engine holds it. */
export interface ExactSpace {
  scaleX: number
  scaleY: number
  translateX: number
  translateY: number
}

/** Values are multiples of 1/16; a centre halves that. */
const GRID = 16
/** Steps of a 32-bit float's mantissa. */
const EXACT_STEPS = 2 ** 24

const onGrid = (value: number) => Number.isInteger(value * GRID)
const powerOfTwo = (scale: number) => scale >= 1 / 8 && scale <= 16 && Number.isInteger(Math.log2(scale))

/** The space of a canvas's total matrix (row-major 3 × 3), when leaves may be moved in it exactly. */
export function exactSpace(matrix: readonly number[]): ExactSpace | undefined {
  const [scaleX, skewX, translateX, skewY, scaleY, translateY, p0, p1, p2] = matrix as [number, number, number, number, number, number, number, number, number]
  const axisAligned = skewX === 0 && skewY === 0 && p0 === 0 && p1 === 0 && p2 === 1
  if (!axisAligned || !powerOfTwo(scaleX) || !powerOfTwo(scaleY) || !onGrid(translateX) || !onGrid(translateY)) return undefined
  return { scaleX, scaleY, translateX, translateY }
}

/** Every value of the box along one axis (edges, inset corners, centre) and its image in the device are exact. */
function exactAlong(start: number, size: number, scale: number, translate: number): boolean {
  if (!onGrid(start) || !onGrid(size) || !(size >= 0)) return false
  const local = Math.abs(start) + size
  // Device values are multiples of the finer of the scaled half grid and the translation's grid.
  const step = Math.min(scale / (2 * GRID), 1 / GRID)
  return local * 2 * GRID < EXACT_STEPS && (local * scale + Math.abs(translate)) / step < EXACT_STEPS
}

/** Radii on the grid that fit their sides, so that the engine keeps them as they are. */
function radiiKept(node: SceneNode): boolean {
  if (!hasCornerRadius(node)) return true
  const [topLeft, topRight, bottomRight, bottomLeft] = nodeCornerRadii(node)
  if (!onGrid(topLeft) || !onGrid(topRight) || !onGrid(bottomRight) || !onGrid(bottomLeft)) return false
  return topLeft + topRight <= node.width && bottomLeft + bottomRight <= node.width && topLeft + bottomLeft <= node.height && topRight + bottomRight <= node.height
}

/** Fills drawn in one colour over what lies behind them, with no shader mapped in the node's own space. */
const isFlat = (fill: Fill) => fill.type === 'SOLID' || fill.type === 'NOISE' || fill.type === 'CUSTOM'

/**
 * How far the leaf's strokes reach beyond its box: the widest weight among them, 0 when there are none; -1 when
 * some stroke would not move exactly (one stroked as a path, whose outline is built in the node's own space, or a
 * weight off the grid).
 */
function strokeReach(node: SceneNode): number {
  let reach = 0
  for (const stroke of node.strokes) {
    if (!stroke.visible || !(stroke.weight > 0)) continue
    if (!onGrid(stroke.weight) || !strokesAsDeviceRect(node, stroke)) return -1
    reach = Math.max(reach, stroke.weight)
  }
  return reach
}

/**
 * A leaf whose whole drawing is flat fills over its upright box or full oval and strokes of its square box drawn as
 * rectangles: no effects, layers, grids or shaders (those are mapped in the node's own space). Answers the strokes'
 * reach, or -1 when the leaf is not one.
 */
function plainLeafReach(node: SceneNode, overlay: SceneOverlayState): number {
  const type = node.type
  if (type === 'ELLIPSE') {
    if (node.arcData) return -1
  } else if (type !== 'RECTANGLE' && type !== 'ROUNDED_RECTANGLE') return -1
  if (node.childIds.length > 0 || node.rotation || node.flipX || node.flipY || node.opacity < 1 || needsIsolation(node.blendMode)) return -1
  if (node.effects.length > 0 || node.fillGeometry.length > 0 || node.layoutGrids?.length || node.cornerSmoothing > 0) return -1
  if (overlay.rotationPreview?.nodeId === node.id || overlay.dropTargetId === node.id) return -1
  for (const fill of node.fills) if (fill.visible && !isFlat(fill)) return -1
  const reach = node.strokes.length > 0 ? strokeReach(node) : 0
  // The file's own grids and effects count only for imported nodes that have them (read as fields: asking for
  // own keys of a table without prototype costs more than the rest of this test).
  const raw = node.source?.fig?.rawNodeFields
  if (raw && (raw.layoutGrids !== undefined || raw.effects !== undefined) && (nodeLayoutGrids(node).length > 0 || noiseEffects(node).length > 0)) return -1
  return reach
}

/** Whether the leaf draws exactly the same moved by its position in `space` as under its own translation. */
export function movesExactly(node: SceneNode, overlay: SceneOverlayState, space: ExactSpace): boolean {
  const reach = plainLeafReach(node, overlay)
  return (
    reach >= 0 &&
    exactAlong(node.x - reach, node.width + 2 * reach, space.scaleX, space.translateX) &&
    exactAlong(node.y - reach, node.height + 2 * reach, space.scaleY, space.translateY) &&
    radiiKept(node)
  )
}
