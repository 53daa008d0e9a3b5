// Placing image and SVG files at a canvas point: a row of new layers centred on the point, in the container
// that receives new content, selected and recorded as one step.
import type { CanvasKit } from 'canvaskit-wasm'
import { createSvgFrame } from '../../files/svg/svg-import'
import { canvasToParent } from '../../model/editor/clipboard/center-nodes'
import { getInsertionParentId } from '../../model/editor/operations/insertion-parent'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { hashImageBytes } from '../../model/graph/nodes/hash-image-bytes'
import type { Fill } from '../../model/graph/nodes/paint-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { loadedCanvasKit } from '../../render/canvaskit/load-canvaskit'
import { isPlaceableRaster, type FileLike } from './image-files'
import { PLACED_GAP } from './image-limits'
import { imageNotices } from './image-notices'
import { readPlaceableFile, type PlaceableItem } from './read-placeable-file'

/** Puts the bytes into the document's image table under their hash, which it answers. */
export function storeImage(graph: SceneGraph, bytes: Uint8Array): string {
  const key = hashImageBytes(bytes)
  graph.images.set(key, bytes)
  return key
}

export function placedImageFill(imageHash: string): Fill {
  return { type: 'IMAGE', imageHash, imageScaleMode: 'FILL', color: { r: 0, g: 0, b: 0, a: 0 }, opacity: 1, visible: true }
}

/** Creates the row's nodes left to right, top-aligned and centred on the point; answers their ids. */
function createRow(graph: SceneGraph, parentId: string, items: readonly PlaceableItem[], at: { x: number; y: number }): string[] {
  const total = items.reduce((sum, item) => sum + item.width, 0) + PLACED_GAP * (items.length - 1)
  const top = at.y - Math.max(...items.map((item) => item.height)) / 2
  let left = at.x - total / 2
  const ids: string[] = []
  try {
    for (const item of items) {
      if (item.kind === 'raster') {
        const key = storeImage(graph, item.bytes)
        ids.push(graph.createNode('RECTANGLE', parentId, { name: item.name, x: left, y: top, width: item.width, height: item.height, fills: [placedImageFill(key)] }).id)
      } else {
        const frame = createSvgFrame(graph, parentId, item.result, { name: item.name, x: left, y: top })
        if (frame) ids.push(frame.id)
      }
      left += item.width + PLACED_GAP
    }
  } catch (error) {
    for (const id of [...ids].reverse()) graph.deleteNode(id)
    throw error
  }
  return ids
}

/** Places every readable raster or SVG file at the canvas point; unusable files are skipped. */
export async function placeFiles(store: EditorStore, files: readonly FileLike[], x: number, y: number, ck: CanvasKit | null = loadedCanvasKit()): Promise<void> {
  const graph = store.graph
  const outcomes = await Promise.all(files.map((file) => readPlaceableFile(file, ck)))
  const tooLarge = outcomes.flatMap((outcome) => (outcome && 'refused' in outcome ? [outcome.name] : []))
  if (tooLarge.length > 0) imageNotices.imagesTooLarge(tooLarge)
  const items = outcomes.flatMap((outcome) => (outcome && 'item' in outcome ? [outcome.item] : []))
  // The document may have been replaced while the files were read.
  if (items.length === 0 || store.graph !== graph) return
  const parentId = getInsertionParentId(graph, store.state)
  const ids = createRow(graph, parentId, items, canvasToParent(graph, parentId, { x, y }))
  if (ids.length === 0) return
  const selection = [...store.state.selectedIds]
  store.layout.computeAllLayouts(graph, store.state.currentPageId)
  store.setSelectedIds(new Set(ids))
  store.clipboard.recordPlaced('Place files', ids, selection)
  store.requestRender()
}

/** `placeFiles` for the raster images among the files only. */
export function placeImageFiles(store: EditorStore, files: readonly FileLike[], x: number, y: number): Promise<void> {
  return placeFiles(store, files.filter(isPlaceableRaster), x, y)
}
