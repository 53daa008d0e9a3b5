// A large page's top-level children drawn a step at a time, the pictures of those that hold many nodes
// recorded as they come: recording every child of a page of tens of thousands of nodes in one frame held
// the page for seconds.
import type { Canvas } from 'canvaskit-wasm'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import type { WorldRect } from '../renderer/overlay-state'
import type { SceneVersions } from './scene-backing'
import { overlaps, visualBounds } from './scene-chunk'
import { drawPageChild, holdsManyNodes, recordsPicture } from './subtree-picture-cache'

/** A page holding more nodes than this is drawn in steps when its picture would be recorded. */
const STEPPED_PAGE_NODES = 4_000
/** A step draws at least this many nodes, then goes on while within its time. */
const STEP_NODES = 250
const STEP_MS = 16

/**
 * Whether the page's child may show in the view: any that does not clip its content may; one that does
 * shows within its own area and what its strokes and effects reach.
 */
export function mayShow(graph: SceneGraph, id: string, view: WorldRect): boolean {
  const node = graph.getNode(id)
  const bounds = node?.clipsContent ? visualBounds(node, graph) : null
  return !bounds || overlaps(bounds, { minX: view.x, minY: view.y, maxX: view.x + view.w, maxY: view.y + view.h })
}

export class PageSteps {
  now: () => number = () => performance.now()

  /** Whether the page is large enough to be drawn in steps. */
  isLarge(graph: SceneGraph, pageId: string): boolean {
    return holdsManyNodes(graph, pageId, STEPPED_PAGE_NODES)
  }

  /**
   * For a picture of the whole page recorded now: whether a child may be drawn into it. A child drawn
   * from the picture it has, or without one, always may; one that would record a picture may until the
   * step's nodes and time are spent.
   */
  recordingBudget(r: CanvasRenderer, graph: SceneGraph, versions: SceneVersions): (id: string) => boolean {
    r.subtreePictures.settle(graph, versions)
    const spent = this.step(r)
    return (id) => !recordsPicture(r, graph, id) || !spent()
  }

  /**
   * Draws the page's children in order from `from` for one step; answers where the next step starts, or
   * null once the last child is drawn. Children drawn from pictures they already have cost the step
   * nothing: only nodes drawn or recorded count. Children that cannot show in the view are passed.
   */
  drawFrom(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, versions: SceneVersions, from: number): number | null {
    const ids = graph.getNode(versions.pageId)?.childIds ?? []
    const spent = this.step(r)
    const view = r.worldViewport
    let index = from
    while (index < ids.length) {
      const id = ids[index++]!
      if (!mayShow(graph, id, view)) continue
      drawPageChild(r, canvas, graph, id, versions)
      if (spent()) break
    }
    return index < ids.length ? index : null
  }

  /** A step starting now: whether its nodes and its time are both spent. */
  private step(r: CanvasRenderer): () => boolean {
    const started = this.now()
    const counted = r.nodeCount
    return () => r.nodeCount - counted >= STEP_NODES && this.now() - started >= STEP_MS
  }
}
