import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { TextMeasurer, TextSize } from './text-measurer'
import type { SceneNode } from '../../graph/nodes/node-types'

/**
 * The auto-layout engine as the editor uses it. Both layout operations write through the graph's
 * `updateNode` inside `withLayoutMutations`, so their writes count as layout results; inside
 * `runPreviewUpdates` they are previews. Missing nodes, and frames whose `layoutMode` is NONE, are
 * left alone.
 */
export interface LayoutAdapter {
  /** Lays out every auto-layout and grid frame under the root (default: the document root), children first. */
  computeAllLayouts(graph: SceneGraph, rootId?: string): void
  /** The same work as steps of about one frame each, so that a large page can be laid out in slices. */
  layoutSteps(graph: SceneGraph, rootId?: string): Iterator<void>
  /** Lays out one auto-layout or grid frame and, through it, its nested auto-layout children. */
  computeNodeLayout(graph: SceneGraph, frameId: string): void
  /** Installs the measurer that text nodes are measured with; nothing removes it and layout estimates. */
  setTextMeasurer(measurer: TextMeasurer | undefined): void
  getTextMeasurer(): TextMeasurer | undefined
  /** The size of a text node without font data: what layout uses when no measurer is installed. */
  estimateTextSize(node: SceneNode, maxWidth?: number): TextSize
}
