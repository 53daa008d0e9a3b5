// Outlines of nodes' own shapes, kept for strokes and clips: building a path costs several calls into the engine
// and a frame strokes thousands of shapes. They are kept by the values that shape them, so a node that changes
// finds (or makes) the outline of its new values and equal shapes share one. Only plain and rounded boxes, ovals,
// arcs, polygons, stars and lines are kept: a kept smoothed box was seen to stroke a few edge pixels differently
// from a new one, and vectors have paths of their own.
import type { CanvasKit, Path } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { nodeCornerRadii } from './corner-radii'
import type { NodePathCache } from './node-path-cache'
import { makeNodeShapePath } from './node-shape-path'

/** Enough for the distinct shapes of a large page; past it every outline is dropped and made again as drawn. */
const LIMIT = 16384

/** The values that decide the outline (see makeNodeShapePath), or null when it is not kept. */
function shapeKey(node: SceneNode): string | null {
  const { width, height } = node
  switch (node.type) {
    case 'VECTOR':
      return null
    case 'ELLIPSE': {
      const arc = node.arcData
      return arc ? `E${width},${height},${arc.startingAngle},${arc.endingAngle},${arc.innerRadius}` : `E${width},${height}`
    }
    case 'POLYGON':
    case 'STAR':
      return `${node.type}${width},${height},${node.pointCount},${node.starInnerRadius}`
    case 'LINE':
      return `L${width},${height}`
    default: {
      const [topLeft, topRight, bottomRight, bottomLeft] = nodeCornerRadii(node)
      if (node.cornerSmoothing > 0 && (topLeft > 0 || topRight > 0 || bottomRight > 0 || bottomLeft > 0)) return null
      return `B${width},${height},${topLeft},${topRight},${bottomRight},${bottomLeft}`
    }
  }
}

export class ShapeOutlineCache {
  private readonly byShape = new Map<string, Path>()

  constructor(
    private readonly ck: CanvasKit,
    private readonly paths: NodePathCache,
  ) {}

  /** Calls `use` with the node's own closed outline, as `makeNodeShapePath` makes it; nothing when there is none. */
  use(node: SceneNode, use: (path: Path) => void): void {
    const key = shapeKey(node)
    if (key === null) {
      const path = makeNodeShapePath(this.ck, this.paths, node)
      if (!path) return
      try {
        use(path)
      } finally {
        path.delete()
      }
      return
    }
    let path = this.byShape.get(key)
    if (!path) {
      const made = makeNodeShapePath(this.ck, this.paths, node)
      if (!made) return
      if (this.byShape.size >= LIMIT) this.clear()
      this.byShape.set(key, made)
      path = made
    }
    use(path)
  }

  clear(): void {
    for (const path of this.byShape.values()) path.delete()
    this.byShape.clear()
  }
}
