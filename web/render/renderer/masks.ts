// Children in stacking order, where each run of mask siblings masks the run of siblings that follows it.
import type { Canvas } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from './canvas-renderer'
import { movesExactly, type ExactSpace } from './moved-leaves'
import type { SceneOverlayState } from './overlay-state'
import { renderNode, renderNodeOf, renderNodeSelf } from './render-node'

export interface MaskGroup {
  masks: string[]
  masked: string[]
}

const isMask = (node: SceneNode | undefined) => !!node && node.visible && node.isMask

/** Children split into plain ids and mask groups, in order; masks with nothing after them are dropped. */
export function maskGroups(graph: SceneGraph, childIds: readonly string[]): (string | MaskGroup)[] {
  const out: (string | MaskGroup)[] = []
  let group: MaskGroup | undefined
  for (const id of childIds) {
    if (isMask(graph.getNode(id))) {
      if (!group || group.masked.length > 0) {
        group = { masks: [], masked: [] }
        out.push(group)
      }
      group.masks.push(id)
    } else if (group) group.masked.push(id)
    else out.push(id)
  }
  return out.filter((entry) => typeof entry === 'string' || entry.masked.length > 0)
}

/**
 * `space` is the parent's, when drawing straight to the surface and leaves may be moved in it. Children before the
 * first mask are drawn as they come, without grouping: most parents have no mask at all. They are looked up and
 * sorted out before any is drawn: in loops that only read, the processor fetches many nodes from memory at once,
 * where reading each between engine calls waits for each.
 */
export function drawMaskedChildren(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, parent: SceneNode, overlay: SceneOverlayState, absX: number, absY: number, turned: boolean, space?: ExactSpace): void {
  const childIds = parent.childIds
  const children: (SceneNode | undefined)[] = new Array(childIds.length)
  for (let index = 0; index < childIds.length; index++) children[index] = graph.getNode(childIds[index]!)
  let unmasked = 0
  while (unmasked < children.length && !isMask(children[unmasked])) unmasked++
  const moved = new Uint8Array(unmasked)
  if (space) for (let index = 0; index < unmasked; index++) moved[index] = children[index] && movesExactly(children[index]!, overlay, space) ? 1 : 0
  for (let index = 0; index < unmasked; index++) renderNodeOf(r, canvas, graph, children[index], overlay, absX, absY, turned, space, moved[index] === 1)
  if (unmasked < childIds.length) drawMaskGroups(r, canvas, graph, childIds.slice(unmasked), overlay, absX, absY, turned, space)
}

function drawMaskGroups(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, childIds: readonly string[], overlay: SceneOverlayState, absX: number, absY: number, turned: boolean, space?: ExactSpace): void {
  for (const entry of maskGroups(graph, childIds)) {
    if (typeof entry === 'string') {
      renderNode(r, canvas, graph, entry, overlay, absX, absY, turned, space)
      continue
    }
    const saved = canvas.saveLayer()
    try {
      for (const id of entry.masked) renderNode(r, canvas, graph, id, overlay, absX, absY, turned, space)
      canvas.saveLayer(r.maskPaint)
      for (const id of entry.masks) {
        const luminance = graph.getNode(id)?.maskType === 'LUMINANCE'
        if (luminance) canvas.saveLayer(r.lumaPaint)
        renderNodeSelf(r, canvas, graph, id, overlay)
        if (luminance) canvas.restore()
      }
    } finally {
      canvas.restoreToCount(saved)
    }
  }
}
