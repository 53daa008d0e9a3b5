// Leaves drawn in their parent's space, moved by their position, rather than under a transform of their own: the
// transform (save, translate, restore) costs more than drawing a small shape. The engine maps both to the device in
// 32-bit floats, summing in different orders; they agree to the bit only where no sum or product rounds, so this
// is done only where every value lies on a coarse grid and stays small, and only when drawing straight to the
// surface: a recorded picture may be replayed under another matrix.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { nodeCornerRadii } from '../geometry/corner-radii'
import { needsIsolation } from './blend-modes'
import { nodeLayoutGrids } from './layout-grids'
import { noiseEffects } from './noise-effect'
import type { SceneOverlayState } from './overlay-state'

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
  const [topLeft, topRight, bottomRight, bottomLeft] = nodeCornerRadii(node)
  if (![topLeft, topRight, bottomRight, bottomLeft].every(onGrid)) return false
  return topLeft + topRight <= node.width && bottomLeft + bottomRight <= node.width && topLeft + bottomLeft <= node.height && topRight + bottomRight <= node.height
}

const FLAT_FILLS = new Set(['SOLID', 'NOISE', 'CUSTOM'])

/**
 * A leaf whose whole drawing is flat fills over its upright box or full oval: no strokes, effects, layers, grids or
 * shaders (those are mapped in the node's own space).
 */
function isPlainLeaf(node: SceneNode, overlay: SceneOverlayState): boolean {
  if (node.childIds.length > 0 || node.rotation || node.flipX || node.flipY || node.opacity < 1 || needsIsolation(node.blendMode)) return false
  if (node.type === 'ELLIPSE') {
    if (node.arcData) return false
  } else if (node.type !== 'RECTANGLE' && node.type !== 'ROUNDED_RECTANGLE') return false
  if (node.effects.length > 0 || node.fillGeometry.length > 0 || node.layoutGrids?.length) return false
  // The file's own grids and effects count only for imported nodes that have them.
  const raw = node.source?.fig?.rawNodeFields
  if (raw && (Object.hasOwn(raw, 'layoutGrids') || Object.hasOwn(raw, 'effects')) && (nodeLayoutGrids(node).length > 0 || noiseEffects(node).length > 0)) return false
  if (node.cornerSmoothing > 0 || overlay.rotationPreview?.nodeId === node.id || overlay.dropTargetId === node.id) return false
  for (const stroke of node.strokes) if (stroke.visible && stroke.weight > 0) return false
  for (const fill of node.fills) if (fill.visible && !FLAT_FILLS.has(fill.type)) return false
  return true
}

/** Whether the leaf draws exactly the same moved by its position in `space` as under its own translation. */
export function movesExactly(node: SceneNode, overlay: SceneOverlayState, space: ExactSpace): boolean {
  return (
    isPlainLeaf(node, overlay) &&
    exactAlong(node.x, node.width, space.scaleX, space.translateX) &&
    exactAlong(node.y, node.height, space.scaleY, space.translateY) &&
    radiiKept(node)
  )
}
