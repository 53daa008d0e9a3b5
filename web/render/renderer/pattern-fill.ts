// A PATTERN fill: copies of another node's fills, tiled over the filled node.
import type { Shader } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { Fill } from '../../model/graph/nodes/paint-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from './canvas-renderer'
import { drawOwnFills } from './node-fills'

function patternSource(graph: SceneGraph, id: string): SceneNode | undefined {
  const direct = graph.getNode(id)
  if (direct) return direct
  for (const node of graph.getAllNodes()) if (node.source?.id === id) return node
  return undefined
}

export interface PatternTile {
  width: number
  height: number
  scale: number
  /** Where copies of the source go inside the tile. */
  copies: { x: number; y: number }[]
}

/** The tile of a pattern fill of a source of the given size. */
export function patternTile(fill: Fill, sourceWidth: number, sourceHeight: number): PatternTile {
  const k = fill.scale && fill.scale > 0 ? fill.scale : 1
  const sx = fill.patternSpacing?.x ?? 0
  const sy = fill.patternSpacing?.y ?? 0
  const w = sourceWidth * k
  const h = sourceHeight * k
  const gx = w * sx
  const gy = h * sy
  const tileW = w + gx
  const tileH = h + gy
  const ox = fill.horizontalAlignment === 'CENTER' ? -gx / 2 : fill.horizontalAlignment === 'END' ? -gx : 0
  const oy = fill.verticalAlignment === 'CENTER' ? -h / 2 : fill.verticalAlignment === 'END' ? -gy : 0
  const copies = [{ x: ox, y: oy }]
  if (fill.patternTileType === 'HORIZONTAL_HEXAGONAL') copies.push({ x: ox + tileW / 2, y: oy + tileH / 2 })
  if (fill.patternTileType === 'VERTICAL_HEXAGONAL') copies.push({ x: ox + tileW / 2, y: oy - tileH / 2 })
  return { width: tileW, height: tileH, scale: k, copies }
}

/** The repeating shader of a pattern; null when its source is missing, the node itself, empty or already being built. */
export function patternShader(r: CanvasRenderer, fill: Fill, node: SceneNode, graph: SceneGraph): Shader | null {
  const id = fill.sourceNodeId
  r.readsOtherNodes = true
  const source = id ? patternSource(graph, id) : undefined
  if (!id || !source || source.id === node.id || (node.source?.id && node.source.id === id)) return null
  if (!(source.width > 0) || !(source.height > 0) || r.patternStack.has(source.id)) return null
  const ck = r.ck
  const tile = patternTile(fill, source.width, source.height)
  const bounds = ck.XYWHRect(0, 0, tile.width, tile.height)
  const recorder = new ck.PictureRecorder()
  r.patternStack.add(source.id)
  try {
    const canvas = recorder.beginRecording(bounds)
    for (const copy of tile.copies) {
      canvas.save()
      canvas.translate(copy.x, copy.y)
      canvas.scale(tile.scale, tile.scale)
      drawOwnFills(r, canvas, source, graph)
      canvas.restore()
    }
    const picture = recorder.finishRecordingAsPicture()
    try {
      return picture.makeShader(ck.TileMode.Repeat, ck.TileMode.Repeat, ck.FilterMode.Linear, undefined, bounds)
    } finally {
      picture.delete()
    }
  } finally {
    r.patternStack.delete(source.id)
    recorder.delete()
  }
}
