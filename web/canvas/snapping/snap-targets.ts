// What a moving box inside one parent snaps to, and how a canvas correction becomes a parent-relative one.
import type { EditorStore } from '../../model/editor/store/editor-store'
import { invert, mapPoint } from '../../model/graph/geometry/matrix'
import type { Point, Rect } from '../../model/graph/nodes/basic-types'
import { absoluteBounds, absoluteTransform } from '../../model/graph/tree/transform'
import { layoutGridLines } from '../../render/layout/layout-grid-geometry'
import { rotatedBox, type SnapBox, type SnapGuide } from './snap-engine'

type SnapEditor = Pick<EditorStore, 'graph' | 'state' | 'structure'>

const PAGE_GUIDE_EXTENT = 1_000_000
const EPSILON = 0.000001

/** The page's ruler guides, plus the layout-grid lines of a parent frame that lie along the canvas axes. */
export function snapGuideTargets(parentId: string | null, editor: SnapEditor): SnapGuide[] {
  const page = editor.graph.getNode(editor.state.currentPageId)
  const targets: SnapGuide[] = (page?.guides ?? []).map((guide) => ({
    axis: guide.axis, position: guide.position, from: -PAGE_GUIDE_EXTENT, to: PAGE_GUIDE_EXTENT, kind: 'canvas-guide',
  }))
  const parent = parentId ? editor.graph.getNode(parentId) : undefined
  if (!parent || editor.structure.isTopLevel(parentId)) return targets
  const m = absoluteTransform(parent, editor.graph)
  for (const grid of parent.layoutGrids) {
    for (const line of layoutGridLines(parent, grid)) {
      const a = mapPoint(m, line.axis === 'x' ? { x: line.position, y: 0 } : { x: 0, y: line.position })
      const b = mapPoint(m, line.axis === 'x' ? { x: line.position, y: parent.height } : { x: parent.width, y: line.position })
      if (Math.abs(a.x - b.x) <= EPSILON) targets.push({ axis: 'x', position: a.x, from: Math.min(a.y, b.y), to: Math.max(a.y, b.y), kind: 'layout-guide' })
      else if (Math.abs(a.y - b.y) <= EPSILON) targets.push({ axis: 'y', position: a.y, from: Math.min(a.x, b.x), to: Math.max(a.x, b.x), kind: 'layout-guide' })
    }
  }
  return targets
}

/** The visible children of the parent (the page for none) but the moving node, each as its absolute box. */
export function snapObjectBoxes(parentId: string | null, editor: SnapEditor, movingId: string): SnapBox[] {
  return editor.graph
    .getChildren(parentId ?? editor.state.currentPageId)
    .filter((node) => node.visible && node.id !== movingId)
    .map((node) => ({ ...absoluteBounds(node, editor.graph), id: node.id, rotation: 0 }))
}

/** A canvas vector in the parent's local frame; unchanged for a top-level, unknown or singular parent. */
export function toParentFrame(vector: Point, parentId: string | null, editor: SnapEditor): Point {
  const parent = parentId ? editor.graph.getNode(parentId) : undefined
  if (!parent || editor.structure.isTopLevel(parentId)) return { ...vector }
  const inverse = invert(absoluteTransform(parent, editor.graph))
  if (!inverse) return { ...vector }
  const image = mapPoint(inverse, vector)
  const origin = mapPoint(inverse, { x: 0, y: 0 })
  return { x: image.x - origin.x, y: image.y - origin.y }
}

export function unionBounds(boxes: readonly (Rect & { rotation?: number })[]): Rect | null {
  if (boxes.length === 0) return null
  const turned = boxes.map(rotatedBox)
  const x = Math.min(...turned.map((box) => box.x))
  const y = Math.min(...turned.map((box) => box.y))
  const right = Math.max(...turned.map((box) => box.x + box.width))
  const bottom = Math.max(...turned.map((box) => box.y + box.height))
  return { x, y, width: right - x, height: bottom - y }
}
