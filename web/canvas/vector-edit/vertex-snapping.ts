// Snapping the box of the dragged vertices onto guides, grids, siblings and the vertices that stay.
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { NodeEditState } from '../../model/editor/vectors/node-edit-state'
import type { Point } from '../../model/graph/nodes/basic-types'
import { snapMovingRect, type SnapGuide } from '../snapping/snap-engine'
import { snapGuideTargets, snapObjectBoxes } from '../snapping/snap-targets'

/** The offset corrected by snapping, with the guides shown; Ctrl skips snapping and clears them. */
export function snapVertexOffset(store: EditorStore, edit: NodeEditState, moving: ReadonlyMap<number, Point>, offset: Point, skip: boolean): Point {
  if (skip || moving.size === 0) {
    if (store.state.snapGuides.length > 0) store.setSnapGuides([])
    return offset
  }
  const points = [...moving.values()]
  const xs = points.map((p) => p.x + offset.x)
  const ys = points.map((p) => p.y + offset.y)
  const box = { x: Math.min(...xs), y: Math.min(...ys), width: Math.max(...xs) - Math.min(...xs), height: Math.max(...ys) - Math.min(...ys) }
  const parentId = store.graph.getNode(edit.nodeId)?.parentId ?? null
  const geometry: SnapGuide[] = store.state.snappingPreferences.geometry
    ? edit.vertices.flatMap((v, k) => (moving.has(k) ? [] : [
        { axis: 'x' as const, position: v.x, from: v.y, to: v.y, kind: 'geometry' as const },
        { axis: 'y' as const, position: v.y, from: v.x, to: v.x, kind: 'geometry' as const },
      ]))
    : []
  const result = snapMovingRect([edit.nodeId], box, snapObjectBoxes(parentId, store, edit.nodeId), store.state, snapGuideTargets(parentId, store), geometry)
  store.setSnapGuides(result.guides)
  return { x: offset.x + result.correction.x, y: offset.y + result.correction.y }
}
