// Small scenes drawn headlessly for pixel probes.
import type { CanvasKit } from 'canvaskit-wasm'
import type { NodeChanges, SceneNodeType } from '../../model/graph/nodes/node-types'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { renderRegion } from '../export/raster-export'
import { CanvasRenderer } from '../renderer/canvas-renderer'
import { decodePng, type Rgba } from './image-compare'

export { redToBlue, solid, stroke } from './paints'

export class ProbeScene {
  readonly graph = new SceneGraph()
  readonly pageId = this.graph.getPages()[0]!.id

  add(type: SceneNodeType, fields: NodeChanges, parentId = this.pageId) {
    return this.graph.createNode(type, parentId, fields)
  }

  /** The page inside (0, 0, width, height) at one pixel a unit, on transparent. */
  async draw(width: number, height: number): Promise<Probe> {
    const ck = await initCanvasKit()
    const renderer = new CanvasRenderer(ck, null)
    try {
      const png = renderRegion(ck, renderer, this.graph, this.pageId, { x: 0, y: 0, width, height }, width, height)
      if (!png) throw new Error('Nothing drawn')
      return new Probe(ck, decodePng(ck, png))
    } finally {
      renderer.destroy()
    }
  }
}

export class Probe {
  constructor(
    readonly ck: CanvasKit,
    readonly image: Rgba,
  ) {}

  /** [r, g, b, a] at the pixel, 0..255. */
  at(x: number, y: number): number[] {
    const k = (Math.floor(y) * this.image.width + Math.floor(x)) * 4
    return Array.from(this.image.data.slice(k, k + 4))
  }

  alpha(x: number, y: number): number {
    return this.at(x, y)[3]!
  }
}
