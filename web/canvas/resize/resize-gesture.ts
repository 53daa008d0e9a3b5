// Dragging a resize handle: moves write previews, the release records one "Resize" step, anything
// else that ends the drag writes the press values back. The pointer's canvas delta is taken into the
// parent's frame and onto the node's own axes, so the dragged handle follows it on rotated nodes.
import type { EditorStore } from '../../model/editor/store/editor-store'
import { descendantSnapshots, geometrySnapshot, type GeometrySnapshot } from '../../model/graph/geometry/geometry-snapshot'
import { invert, mapPoint, mapPoints } from '../../model/graph/geometry/matrix'
import { rescaleDescendants } from '../../model/graph/geometry/rescale-descendants'
import type { Point, Rect } from '../../model/graph/nodes/basic-types'
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import { absoluteTransform, localTransform, pointsBox } from '../../model/graph/tree/transform'
import { handleZoom } from '../tools/pointer-targets'
import { resizeHandleAt, type HandleName } from '../tools/transform-handles'
import { snapMovingRect } from '../snapping/snap-engine'
import { snapGuideTargets, snapObjectBoxes, toParentFrame } from '../snapping/snap-targets'
import { dropRawFigGeometry } from './drop-raw-geometry'
import { movesBottom, movesLeft, movesRight, movesTop, placeResized, resizedRect } from './resize-rect'
import { scaledGeometry } from './scaled-geometry'

export interface ResizeDrag {
  type: 'resize'
  handle: HandleName
  startX: number
  startY: number
  nodeId: string
  origRect: Rect
  /** The node's geometry at the press. */
  orig: GeometrySnapshot
  /** Every descendant's geometry at the press, for a container that has any. */
  origChildren?: Map<string, GeometrySnapshot>
  appliedRect: Rect
  /** The sizing of the axes the handle resizes where the frame hugged its content, at the press. */
  hugged: NodeChanges
}

/**
 * An auto-layout frame that hugs its content along an axis the handle moves would be laid out back to its
 * content's size: the resize makes that axis fixed, as typing a size does.
 */
function huggedAxes(node: SceneNode, handle: HandleName): NodeChanges {
  if (node.layoutMode !== 'HORIZONTAL' && node.layoutMode !== 'VERTICAL') return {}
  const hugged: NodeChanges = {}
  const axes: ['width' | 'height', boolean][] = [['width', movesLeft(handle) || movesRight(handle)], ['height', movesTop(handle) || movesBottom(handle)]]
  for (const [axis, moved] of axes) {
    const key = (axis === 'width') === (node.layoutMode === 'HORIZONTAL') ? 'primaryAxisSizing' : 'counterAxisSizing'
    if (moved && node[key] === 'HUG') hugged[key] = 'HUG'
  }
  return hugged
}

const fixed = (hugged: NodeChanges): NodeChanges => Object.fromEntries(Object.keys(hugged).map((key) => [key, 'FIXED']))

const AXIS_ALIGNED = 0.000001

export function beginResize(x: number, y: number, editor: EditorStore): ResizeDrag | null {
  const zoom = handleZoom(editor)
  for (const id of editor.state.selectedIds) {
    const node = editor.graph.getNode(id)
    if (!node || node.locked) continue
    const hit = resizeHandleAt(x, y, node, editor.graph, zoom)
    if (!hit) continue
    const orig = geometrySnapshot(node)
    const origRect = { x: node.x, y: node.y, width: node.width, height: node.height }
    const hugged = huggedAxes(node, hit.handle)
    return { type: 'resize', handle: hit.handle, startX: x, startY: y, nodeId: id, origRect, orig, origChildren: descendantSnapshots(editor.graph, id), appliedRect: { ...origRect }, hugged }
  }
  return null
}

/** A vector of the parent's frame in the node's own axes (its rotation and mirroring undone). */
function intoOwnAxes(vector: Point, node: SceneNode): Point {
  const m = localTransform({ ...node, x: 0, y: 0, width: 0, height: 0 })
  const inverse = invert(m)
  return inverse ? mapPoint(inverse, vector) : vector
}

function clearSnapGuides(editor: EditorStore): void {
  if (editor.state.snapGuides.length > 0) editor.setSnapGuides([])
}

/** The moving edge or corner of the placed box, as an absolute box of zero width or height. */
function movingPart(handle: HandleName, node: SceneNode, placed: Rect, editor: EditorStore): Rect {
  const m = absoluteTransform({ ...node, ...placed }, editor.graph)
  const xs = movesRight(handle) ? [placed.width] : movesLeft(handle) ? [0] : [0, placed.width]
  const ys = movesBottom(handle) ? [placed.height] : movesTop(handle) ? [0] : [0, placed.height]
  return pointsBox(mapPoints(m, xs.flatMap((px) => ys.flatMap((py) => [px, py]))))
}

/** Pulls the moving edges onto neighbours and guides; only for nodes that lie along the canvas axes. */
function snapEdges(drag: ResizeDrag, rect: Rect, node: SceneNode, editor: EditorStore, skip: boolean): Rect {
  const m = absoluteTransform(node, editor.graph)
  if (skip || Math.abs(m[1] ?? 0) > AXIS_ALIGNED || Math.abs(m[3] ?? 0) > AXIS_ALIGNED) {
    clearSnapGuides(editor)
    return rect
  }
  const { handle } = drag
  const placed = placeResized({ ...node, ...drag.origRect }, rect)
  const parentId = node.parentId
  const result = snapMovingRect([node.id], movingPart(handle, node, placed, editor), snapObjectBoxes(parentId, editor, node.id), editor.state, snapGuideTargets(parentId, editor))
  const own = intoOwnAxes(toParentFrame(result.correction, parentId, editor), node)
  const horizontal = movesLeft(handle) || movesRight(handle)
  const vertical = movesTop(handle) || movesBottom(handle)
  const cx = horizontal ? own.x : 0
  const cy = vertical ? own.y : 0
  const snapped = { ...rect }
  if (movesLeft(handle)) {
    snapped.x += cx
    snapped.width -= cx
  }
  if (movesRight(handle)) snapped.width += cx
  if (movesTop(handle)) {
    snapped.y += cy
    snapped.height -= cy
  }
  if (movesBottom(handle)) snapped.height += cy
  snapped.width = Math.max(1, snapped.width)
  snapped.height = Math.max(1, snapped.height)
  editor.setSnapGuides(result.guides)
  return snapped
}

function writeDescendants(drag: ResizeDrag, size: Rect, editor: EditorStore): void {
  if (!drag.origChildren) return
  const { graph } = editor
  const changes = rescaleDescendants(graph, drag.nodeId, drag.origRect, size, drag.origChildren)
  for (const [id, values] of changes) graph.updateNodePreview(id, values)
  graph.runPreviewUpdates(() => editor.runLayoutForNode(drag.nodeId))
}

/** Shift is `keepAspect`, Ctrl `snapOff`. */
export function updateResize(drag: ResizeDrag, x: number, y: number, keepAspect: boolean, editor: EditorStore, snapOff: boolean): void {
  const node = editor.graph.getNode(drag.nodeId)
  if (!node) return
  const delta = intoOwnAxes(toParentFrame({ x: x - drag.startX, y: y - drag.startY }, node.parentId, editor), node)
  const rect = snapEdges(drag, resizedRect(drag.handle, drag.origRect, delta.x, delta.y, keepAspect), node, editor, keepAspect || snapOff)
  const placed = placeResized({ ...node, ...drag.origRect }, rect)
  drag.appliedRect = placed
  editor.graph.updateNodePreview(drag.nodeId, { ...fixed(drag.hugged), ...placed, ...scaledGeometry(drag.orig, placed) })
  writeDescendants(drag, placed, editor)
  editor.requestRepaint()
}

/** The drag ended without a release (pointer cancel, pane switch, unmount): the press values come back. */
export function abandonResize(drag: ResizeDrag, editor: EditorStore): void {
  clearSnapGuides(editor)
  const { graph } = editor
  if (!graph.getNode(drag.nodeId)) return
  graph.updateNodePreview(drag.nodeId, { ...drag.hugged, ...drag.orig } as NodeChanges)
  for (const [id, snapshot] of drag.origChildren ?? []) graph.updateNodePreview(id, snapshot as NodeChanges)
  graph.runPreviewUpdates(() => editor.runLayoutForNode(drag.nodeId))
  drag.appliedRect = { ...drag.origRect }
  editor.requestRepaint()
}

/**
 * The previewed values are put back to the press and written again as edits, so the file records them,
 * and the step is recorded; the file's raw geometry of every changed node is dropped.
 */
export function finishResize(drag: ResizeDrag, editor: EditorStore): void {
  clearSnapGuides(editor)
  const { graph } = editor
  const node = graph.getNode(drag.nodeId)
  if (!node) return
  const final = new Map<string, NodeChanges>([[drag.nodeId, { ...geometrySnapshot(node), ...fixed(drag.hugged) }]])
  for (const id of drag.origChildren?.keys() ?? []) {
    const child = graph.getNode(id)
    if (child) final.set(id, geometrySnapshot(child))
  }
  abandonResize(drag, editor)
  for (const [id, values] of final) graph.updateNode(id, values)
  for (const id of final.keys()) dropRawFigGeometry(graph, id)
  if (drag.origChildren) editor.commits.commitGroupResize(drag.nodeId, { ...drag.hugged, ...drag.origRect }, drag.origChildren)
  else editor.commits.commitResize(drag.nodeId, { ...drag.hugged, ...drag.orig })
  editor.requestRepaint()
}
