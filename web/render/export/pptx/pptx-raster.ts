// The PPTX export's default rasteriser: the nodes extracted with their ancestors, the ancestors' own paint
// cleared so only the nodes show, drawn as PNG by the given renderer or headlessly.
import type { CanvasKit } from 'canvaskit-wasm'
import { extractSubgraph } from '../../../model/graph/extraction/extract-subgraph'
import type { SceneGraph } from '../../../model/graph/tree/scene-graph'
import { headlessRenderNodes } from '../../headless/headless-render'
import type { CanvasRenderer } from '../../renderer/canvas-renderer'
import { computeContentBounds, renderNodesToImage } from '../raster-export'
import type { PptxRasterize } from './pptx-slide'

export interface RenderEnvironment {
  canvasKit: CanvasKit
  renderer: CanvasRenderer
}

export function defaultRasterize(source: SceneGraph, environment?: RenderEnvironment): PptxRasterize {
  return async (nodeIds, scale, { paintOnly }) => {
    const { graph, pageId } = extractSubgraph(source, { scope: 'selection', nodeIds })
    if (!pageId) return null
    const chosen = new Set(nodeIds)
    for (const id of nodeIds) {
      const node = graph.getNode(id)
      if (!node) continue
      if (paintOnly) for (const child of [...node.childIds]) graph.deleteNode(child)
      for (let parentId = node.parentId; parentId && parentId !== pageId && !chosen.has(parentId); parentId = graph.getNode(parentId)?.parentId ?? null) {
        const ancestor = graph.getNode(parentId)
        if (ancestor) Object.assign(ancestor, { fills: [], strokes: [], effects: [] })
      }
    }
    const bounds = computeContentBounds(graph, nodeIds)
    if (!bounds) return null
    const png = environment
      ? renderNodesToImage(environment.canvasKit, environment.renderer, graph, pageId, nodeIds, { scale })
      : await headlessRenderNodes(graph, pageId, nodeIds, { scale })
    return png ? { png, bounds } : null
  }
}
