// Dragging selected nodes: moves write previews only (snapped, or reordered inside an auto-layout row),
// the release writes the result once with its own undo step, and a cancel puts everything back.
import type { EditorStore } from '../../model/editor/store/editor-store'
import { assertNodesEditable } from '../../model/graph/components/library-guard'
import type { Point } from '../../model/graph/nodes/basic-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { absoluteBounds } from '../../model/graph/tree/transform'
import { snapMovingRect, type SnapBox } from '../snapping/snap-engine'
import { snapGuideTargets, toParentFrame, unionBounds } from '../snapping/snap-targets'
import { isPastDragThreshold } from '../tools/pointer-targets'
import { dropFrameAt } from './drop-frame'
import { updateLayoutInsertIndicator } from './layout-insert-indicator'
import { pullOutOfFrames } from './pull-out'

export interface MoveOriginal extends Point {
  parentId: string
  /** The place among the parent's children at the press. */
  index: number
}

export interface MoveDrag {
  type: 'move'
  startX: number
  startY: number
  currentX: number
  currentY: number
  startScreenX: number
  startScreenY: number
  /** The offset last applied, in the first original's parent frame. */
  appliedDx: number
  appliedDy: number
  dragStarted: boolean
  /** The moved nodes (an enclosing flow instance instead of a pressed child) as they were at the press. */
  originals: Map<string, MoveOriginal>
  autoLayoutParentId?: string
  brokeFromAutoLayout?: boolean
  duplicated?: boolean
  duplicatedPreviousSelection?: Set<string>
  /** The still siblings the moving box snaps to, taken once per parent: they do not move during the drag. */
  snapBoxes?: { parentId: string; boxes: SnapBox[] }
}

const REORDER_BAND_ALONG = 8
const REORDER_BAND_ACROSS = 96
const MIN_REORDER_TRAVEL = 3
export const COPY_SUFFIX = ' copy'

type MoveEditor = EditorStore

const isFlowChildOfAutoLayout = (node: SceneNode, parent: SceneNode | undefined) =>
  !!parent && parent.layoutMode !== 'NONE' && node.layoutPositioning !== 'ABSOLUTE'

/** The outermost instance on the way up that is a flow child of an auto layout; else the node itself. */
function movedNodeFor(node: SceneNode, editor: MoveEditor): SceneNode {
  const { graph } = editor
  let moved = node
  const seen = new Set<string>()
  for (let current: SceneNode | undefined = node; current && !seen.has(current.id); current = graph.getNode(current.parentId ?? '')) {
    seen.add(current.id)
    if (current.type === 'INSTANCE' && isFlowChildOfAutoLayout(current, graph.getNode(current.parentId ?? ''))) moved = current
  }
  return moved
}

const parentOf = (node: SceneNode, editor: MoveEditor) => node.parentId ?? editor.state.currentPageId

function originalOf(node: SceneNode, editor: MoveEditor, graph: SceneGraph): MoveOriginal {
  const parentId = parentOf(node, editor)
  return { x: node.x, y: node.y, parentId, index: graph.getNode(parentId)?.childIds.indexOf(node.id) ?? -1 }
}

function emptyRecord(cx: number, cy: number, sx: number, sy: number, originals: Map<string, MoveOriginal>): MoveDrag {
  return { type: 'move', startX: cx, startY: cy, currentX: cx, currentY: cy, startScreenX: sx, startScreenY: sy, appliedDx: 0, appliedDy: 0, dragStarted: false, originals }
}

/** Throws before anything is copied or moved when a node or its parent lies in a read-only library definition. */
export function beginMoveDrag(cx: number, cy: number, sx: number, sy: number, editor: MoveEditor, duplicate: boolean): MoveDrag {
  const { graph, state } = editor
  const selected = [...state.selectedIds].flatMap((id) => graph.getNode(id) ?? [])
  if (duplicate && selected.length > 0) {
    assertNodesEditable(graph, selected.map((node) => parentOf(node, editor)))
    const previous = new Set(state.selectedIds)
    const originals = new Map<string, MoveOriginal>()
    for (const node of selected) {
      const copy = graph.cloneTree(node.id, parentOf(node, editor), { name: `${node.name}${COPY_SUFFIX}` })
      if (copy) originals.set(copy.id, { ...originalOf(node, editor, graph), index: -1 })
    }
    editor.select([...originals.keys()])
    editor.requestRender()
    return { ...emptyRecord(cx, cy, sx, sy, originals), dragStarted: true, duplicated: true, duplicatedPreviousSelection: previous }
  }
  const originals = new Map<string, MoveOriginal>()
  for (const node of selected) {
    const moved = movedNodeFor(node, editor)
    if (!originals.has(moved.id)) originals.set(moved.id, originalOf(moved, editor, graph))
  }
  assertNodesEditable(graph, [...originals].flatMap(([id, original]) => [id, original.parentId]))
  const record = emptyRecord(cx, cy, sx, sy, originals)
  const [only] = originals
  if (originals.size === 1 && only) {
    const node = graph.getNode(only[0])
    const parent = graph.getNode(only[1].parentId)
    if (node && parent && isFlowChildOfAutoLayout(node, parent)) record.autoLayoutParentId = parent.id
  }
  return record
}

const movingIds = (drag: MoveDrag) => new Set(drag.originals.keys())

function previewAt(drag: MoveDrag, editor: MoveEditor, dx: number, dy: number): void {
  for (const [id, original] of drag.originals) editor.graph.updateNodePositionPreview(id, original.x + dx, original.y + dy)
}

/** True while the pointer is inside the frame's row widened along and across its main axis. */
function inReorderBand(frame: SceneNode, cx: number, cy: number, editor: MoveEditor): boolean {
  const at = editor.graph.getAbsolutePosition(frame.id)
  const horizontal = frame.layoutMode === 'HORIZONTAL'
  const alongX = horizontal ? REORDER_BAND_ALONG : REORDER_BAND_ACROSS
  const alongY = horizontal ? REORDER_BAND_ACROSS : REORDER_BAND_ALONG
  return cx >= at.x - alongX && cx <= at.x + frame.width + alongX && cy >= at.y - alongY && cy <= at.y + frame.height + alongY
}

/** The applied offset in the reference parent's frame, pulled onto neighbours and guides unless `snapOff`. */
function snappedOffset(drag: MoveDrag, editor: MoveEditor, dx: number, dy: number, snapOff: boolean): Point {
  const { graph } = editor
  const [firstId] = drag.originals.keys()
  const first = graph.getNode(firstId ?? '')
  const parentId = first ? parentOf(first, editor) : editor.state.currentPageId
  const local = toParentFrame({ x: dx, y: dy }, parentId, editor)
  const boxes = [...drag.originals].flatMap(([id, original]) => {
    const node = graph.getNode(id)
    return node ? [absoluteBounds({ ...node, x: original.x, y: original.y }, graph)] : []
  })
  const union = unionBounds(boxes)
  if (!union || snapOff) {
    if (editor.state.snapGuides.length > 0) editor.setSnapGuides([])
    return local
  }
  const moving = movingIds(drag)
  if (drag.snapBoxes?.parentId !== parentId) {
    const boxes = graph
      .getChildren(parentId)
      .filter((node) => node.visible && !moving.has(node.id))
      .map((node) => ({ ...absoluteBounds(node, graph), id: node.id, rotation: 0 }))
    drag.snapBoxes = { parentId, boxes }
  }
  const box = { ...union, x: union.x + dx, y: union.y + dy }
  const result = snapMovingRect([...moving], box, drag.snapBoxes.boxes, editor.state, snapGuideTargets(parentId, editor))
  editor.setSnapGuides(result.guides)
  const correction = toParentFrame(result.correction, parentId, editor)
  return { x: local.x + correction.x, y: local.y + correction.y }
}

export function updateMoveDrag(drag: MoveDrag, cx: number, cy: number, sx: number, sy: number, editor: MoveEditor, snapOff: boolean): void {
  drag.currentX = cx
  drag.currentY = cy
  if (!drag.dragStarted) {
    if (!isPastDragThreshold(drag.startScreenX, drag.startScreenY, sx, sy)) return
    drag.dragStarted = true
  }
  const dx = cx - drag.startX
  const dy = cy - drag.startY
  const moving = movingIds(drag)

  if (drag.autoLayoutParentId && !drag.brokeFromAutoLayout) {
    const parent = editor.graph.getNode(drag.autoLayoutParentId)
    if (parent && parent.layoutMode !== 'NONE' && inReorderBand(parent, cx, cy, editor)) {
      updateLayoutInsertIndicator(parent, cx, cy, editor, moving)
      return
    }
    drag.brokeFromAutoLayout = true
    editor.setLayoutInsertIndicator(null)
  }

  const frame = dropFrameAt(cx, cy, editor, moving)
  const [firstId] = drag.originals.keys()
  const first = editor.graph.getNode(firstId ?? '')
  if (frame && frame.layoutMode !== 'NONE') {
    updateLayoutInsertIndicator(frame, cx, cy, editor, moving)
    editor.setDropTarget(frame.id)
    if (editor.state.snapGuides.length > 0) editor.setSnapGuides([])
    const local = toParentFrame({ x: dx, y: dy }, first ? parentOf(first, editor) : null, editor)
    drag.appliedDx = Math.round(local.x)
    drag.appliedDy = Math.round(local.y)
    previewAt(drag, editor, drag.appliedDx, drag.appliedDy)
    editor.requestRepaint()
    return
  }
  editor.setLayoutInsertIndicator(null)
  const applied = snappedOffset(drag, editor, dx, dy, snapOff)
  drag.appliedDx = applied.x
  drag.appliedDy = applied.y
  previewAt(drag, editor, applied.x, applied.y)
  editor.setDropTarget(frame?.id ?? null)
  editor.requestRepaint()
}

function clearOverlays(editor: MoveEditor): void {
  editor.setLayoutInsertIndicator(null)
  if (editor.state.snapGuides.length > 0) editor.setSnapGuides([])
  editor.setDropTarget(null)
}

function deleteCopies(drag: MoveDrag, editor: MoveEditor): void {
  for (const id of [...drag.originals.keys()].reverse()) editor.graph.deleteNode(id)
  const previous = [...(drag.duplicatedPreviousSelection ?? [])].filter((id) => editor.graph.getNode(id))
  editor.select(previous)
  editor.requestRender()
}

/** Copies dropped on an auto-layout row take their place in it before the one "Duplicate" step is recorded. */
function placeCopiesInRow(drag: MoveDrag, parentId: string, index: number, editor: MoveEditor): void {
  const { graph } = editor
  for (const id of drag.originals.keys()) {
    if (!graph.getNode(id)) continue
    graph.reparentNode(id, parentId)
    graph.reorderChild(id, parentId, index)
  }
  editor.runLayoutForNode(parentId)
}

export function finishMoveDrag(drag: MoveDrag, editor: MoveEditor): void {
  const { graph } = editor
  const ids = [...drag.originals.keys()].filter((id) => graph.getNode(id))
  if (!drag.dragStarted) return clearOverlays(editor)

  const indicator = editor.state.layoutInsertIndicator
  const dropTarget = editor.state.dropTargetId
  clearOverlays(editor)
  if (indicator) {
    previewAt(drag, editor, 0, 0)
    const travel = Math.hypot(drag.currentX - drag.startX, drag.currentY - drag.startY)
    if (drag.duplicated) {
      if (travel < MIN_REORDER_TRAVEL) return deleteCopies(drag, editor)
      placeCopiesInRow(drag, indicator.parentId, indicator.index, editor)
      editor.commits.commitDuplicateMove(ids, [...(drag.duplicatedPreviousSelection ?? [])])
      return
    }
    if (travel < MIN_REORDER_TRAVEL) return editor.requestRender()
    for (const id of ids) editor.structure.reorderInAutoLayout(id, indicator.parentId, indicator.index)
    return
  }

  const moved = ids.some((id) => {
    const node = graph.getNode(id)
    const original = drag.originals.get(id)
    return !!node && !!original && (node.x !== original.x || node.y !== original.y)
  })
  if (moved) {
    previewAt(drag, editor, 0, 0)
    for (const id of ids) {
      const original = drag.originals.get(id)!
      editor.updateNode(id, { x: original.x + drag.appliedDx, y: original.y + drag.appliedDy })
    }
    if (dropTarget && graph.getNode(dropTarget)) editor.structure.reparentNodes(ids.filter((id) => graph.getNode(id)?.parentId !== dropTarget), dropTarget)
    else pullOutOfFrames(ids, editor)
  }
  if (drag.duplicated) {
    if (!moved) return deleteCopies(drag, editor)
    editor.commits.commitDuplicateMove(ids, [...(drag.duplicatedPreviousSelection ?? [])])
    return
  }
  if (moved) editor.commits.commitMoveWithReparent(drag.originals)
}

/** The gesture ended without a release: previews go back, copies go away, nothing is recorded. */
export function cancelMoveDrag(drag: MoveDrag, editor: MoveEditor): void {
  clearOverlays(editor)
  if (drag.duplicated) return deleteCopies(drag, editor)
  previewAt(drag, editor, 0, 0)
  editor.requestRender()
}
