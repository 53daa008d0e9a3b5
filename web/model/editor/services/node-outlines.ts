import type { SceneNode } from '../../graph/nodes/node-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'

/** Which outline of a node: its shape with the outlines of its visible strokes, or those stroke outlines alone. */
export type OutlineKind = 'fill' | 'stroke'

/**
 * The renderer's outlines of nodes, for boolean operations, Flatten and Outline stroke. Every answer
 * is "cannot" (false or null) while the renderer is not ready.
 */
export interface NodeOutlineService {
  /** Whether the node can be turned into a path (never a section, a component set or a node with a visible image fill). */
  canFlattenNode(node: SceneNode, graph: SceneGraph): boolean
  /**
   * SVG path data of the nodes' outlines, each placed by its matrix in its parent and concatenated,
   * not united; null when any node yields no outline.
   */
  outlineSvgPath(nodes: readonly SceneNode[], graph: SceneGraph, kind: OutlineKind): string | null
}
