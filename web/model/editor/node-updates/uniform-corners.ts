import type { NodeChanges, SceneNode } from '../../graph/nodes/node-types'

const CORNER_KEYS = ['topLeftRadius', 'topRightRadius', 'bottomRightRadius', 'bottomLeftRadius'] as const

/**
 * A uniform radius is every corner's: the per-corner radii it leaves out take it, so that a file
 * written from them, or a later switch to independent corners, starts from what the canvas draws.
 */
export function uniformCornerChanges(node: SceneNode, changes: NodeChanges): NodeChanges {
  const radius = changes.cornerRadius
  if (typeof radius !== 'number' || (changes.independentCorners ?? node.independentCorners)) return {}
  const out: NodeChanges = {}
  for (const key of CORNER_KEYS) if (!Object.hasOwn(changes, key)) out[key] = radius
  return out
}
