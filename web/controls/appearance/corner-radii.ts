// Corner radius facts of a node: whether it has corners, and whether they are shown one by one.
import type { SceneNode } from '../../model/graph/nodes/node-types'

export const CORNER_RADIUS_TYPES: ReadonlySet<SceneNode['type']> = new Set(['RECTANGLE', 'ROUNDED_RECTANGLE', 'FRAME', 'COMPONENT', 'INSTANCE'])

export const CORNER_KEYS = ['topLeftRadius', 'topRightRadius', 'bottomRightRadius', 'bottomLeftRadius'] as const

type CornerNode = Pick<SceneNode, 'independentCorners' | (typeof CORNER_KEYS)[number]>

export function showsIndependentCorners(node: CornerNode): boolean {
  return node.independentCorners || CORNER_KEYS.some((key) => node[key] !== node.topLeftRadius)
}
