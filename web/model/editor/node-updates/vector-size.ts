import { scaleGeometry } from '../../graph/geometry/geometry-snapshot'
import type { NodeChanges, SceneNode } from '../../graph/nodes/node-types'

const OUTLINE_KEYS = ['vectorNetwork', 'fillGeometry', 'strokeGeometry'] as const

/**
 * A vector is drawn from its outlines: a new size given without them (typed in the design panel) scales them,
 * as dragging a handle does; its strokes keep their weight.
 */
export function vectorSizeChanges(node: SceneNode, changes: NodeChanges): NodeChanges {
  if (node.type !== 'VECTOR' || OUTLINE_KEYS.some((key) => Object.hasOwn(changes, key))) return {}
  const width = changes.width ?? node.width
  const height = changes.height ?? node.height
  const scaled = scaleGeometry(node, node.width, node.height, width, height)
  const out: NodeChanges = {}
  for (const key of OUTLINE_KEYS) if (scaled[key] !== undefined) Object.assign(out, { [key]: scaled[key] })
  return out
}
