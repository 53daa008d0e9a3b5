// Which label lies under a world point: section titles, component labels and the selected frame's title,
// over the same boxes the overlays draw; the topmost label wins.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import type { LabelEntry } from './label-cache'
import { componentLabelBox, frameTitleBox, hasFrameTitle, labelBoxContains, sectionTitleBox, type LabelBox } from './label-geometry'

function topmostHit(r: CanvasRenderer, graph: SceneGraph, entries: readonly LabelEntry[], x: number, y: number, boxOf: (node: SceneNode, entry: LabelEntry) => LabelBox | null): SceneNode | null {
  const zoom = r.zoom > 0 ? r.zoom : 1
  // The entries run in pre-order, so backwards they visit later siblings and children before what lies under.
  for (let k = entries.length - 1; k >= 0; k--) {
    const entry = entries[k]!
    const node = graph.getNode(entry.nodeId)
    const box = node && boxOf(node, entry)
    if (node && box && labelBoxContains(graph, node, box, zoom, x, y)) return node
  }
  return null
}

export function hitTestSectionTitle(r: CanvasRenderer, graph: SceneGraph, x: number, y: number): SceneNode | null {
  r.labels.update(graph, r.pageId, r.labelSceneVersion)
  return topmostHit(r, graph, r.labels.sections, x, y, (node, entry) => sectionTitleBox(r, node, entry.nested, r.zoom))
}

export function hitTestComponentLabel(r: CanvasRenderer, graph: SceneGraph, x: number, y: number): SceneNode | null {
  r.labels.update(graph, r.pageId, r.labelSceneVersion)
  return topmostHit(r, graph, r.labels.components, x, y, (node) => componentLabelBox(r, node, r.zoom))
}

export function hitTestFrameTitle(r: CanvasRenderer, graph: SceneGraph, x: number, y: number, selectedIds: ReadonlySet<string>): SceneNode | null {
  if (selectedIds.size !== 1) return null
  const [id] = selectedIds
  const node = graph.getNode(id!)
  if (!node || !hasFrameTitle(graph, node)) return null
  const box = frameTitleBox(r, node, r.zoom)
  return box && labelBoxContains(graph, node, box, r.zoom > 0 ? r.zoom : 1, x, y) ? node : null
}
