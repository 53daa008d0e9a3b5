// The node outlines the editor's boolean, Flatten and Outline stroke operations ask for, from CanvasKit.
import type { CanvasKit, Path } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { localTransform } from '../../model/graph/tree/transform'
import type { NodeOutlineService, OutlineKind } from '../../model/editor/services/node-outlines'
import { NodePathCache } from './node-path-cache'
import { canOutlineNode, outlineNodePath, strokeOutlinePath, type OutlineContext } from './outlines'

/** Answers "cannot" until `getCanvasKit` gives a CanvasKit; every path it builds is released before it returns. */
export function createNodeOutlineService(getCanvasKit: () => CanvasKit | null): NodeOutlineService {
  const withContext = <T>(fallback: T, use: (ctx: OutlineContext) => T): T => {
    const ck = getCanvasKit()
    if (!ck) return fallback
    const paths = new NodePathCache(ck)
    try {
      return use({ ck, paths })
    } finally {
      paths.clear()
    }
  }

  return {
    canFlattenNode: (node, graph) => withContext(false, (ctx) => canOutlineNode(node, graph, ctx)),

    outlineSvgPath: (nodes: readonly SceneNode[], graph: SceneGraph, kind: OutlineKind) =>
      withContext(null, (ctx) => {
        const outline = kind === 'fill' ? outlineNodePath : strokeOutlinePath
        const builder = new ctx.ck.PathBuilder()
        const made: Path[] = []
        try {
          for (const node of nodes) {
            const path = outline(ctx, node, graph)
            if (!path) return null
            made.push(path)
            const placed = new ctx.ck.PathBuilder(path)
            placed.transform(localTransform(node))
            const moved = placed.detachAndDelete()
            builder.addPath(moved)
            moved.delete()
          }
          const result = builder.snapshot()
          try {
            return result.toSVGString()
          } finally {
            result.delete()
          }
        } finally {
          for (const path of made) path.delete()
          builder.delete()
        }
      }),
  }
}
