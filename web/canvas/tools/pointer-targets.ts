// What a press or a hover with the select tool lands on: handles first, then labels, then nodes in scope.
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { resizeCursor, rotationCursor, rotationCursorAngle } from './handle-cursors'
import { resizeHandleAt, rotationZoneAt } from './transform-handles'

export interface CanvasHitFns {
  hitTestInScope(x: number, y: number, deep: boolean): SceneNode | null
  isInsideContainerBounds(x: number, y: number, nodeId: string): boolean
  hitTestSectionTitle(x: number, y: number): SceneNode | null
  hitTestComponentLabel(x: number, y: number): SceneNode | null
  hitTestFrameTitle(x: number, y: number, selectedIds: ReadonlySet<string>): SceneNode | null
}

const DRAG_THRESHOLD = 3

/** Handle sizes follow the renderer's zoom; a headless editor has none and uses 1. */
export function handleZoom(editor: EditorStore): number {
  return editor.renderer ? editor.state.zoom : 1
}

export function isPastDragThreshold(x0: number, y0: number, x1: number, y1: number, threshold = DRAG_THRESHOLD): boolean {
  return (x1 - x0) ** 2 + (y1 - y0) ** 2 >= threshold ** 2
}

export function singleTopLevelFrameId(editor: EditorStore): string | null {
  if (editor.state.selectedIds.size !== 1) return null
  const [id] = editor.state.selectedIds
  const node = editor.graph.getNode(id ?? '')
  return node?.type === 'FRAME' && node.parentId === editor.state.currentPageId ? node.id : null
}

function handleCursorAt(x: number, y: number, editor: EditorStore): string | null {
  const zoom = handleZoom(editor)
  const selected = [...editor.state.selectedIds].flatMap((id) => editor.graph.getNode(id) ?? [])
  for (const node of selected) {
    const hit = resizeHandleAt(x, y, node, editor.graph, zoom)
    if (hit) return resizeCursor(hit.rotation)
  }
  const [only] = selected
  if (selected.length !== 1 || !only) return null
  const corner = rotationZoneAt(x, y, only, editor.graph, zoom)
  return corner ? rotationCursor(rotationCursorAngle(corner, only, editor.graph)) : null
}

/** Sets the hovered node (none over a selected one) and answers the cursor over handles and zones. */
export function hoverAt(x: number, y: number, editor: EditorStore, hitFns: CanvasHitFns, deep = false): string | null {
  if (editor.state.nodeEditState) {
    editor.setHoveredNode(null)
    return null
  }
  const cursor = handleCursorAt(x, y, editor)
  const hovered = deep ? hitFns.hitTestInScope(x, y, true) : (hitFns.hitTestSectionTitle(x, y) ?? hitFns.hitTestComponentLabel(x, y) ?? hitFns.hitTestInScope(x, y, false))
  editor.setHoveredNode(hovered && !editor.state.selectedIds.has(hovered.id) ? hovered.id : null)
  return cursor
}

/** The node a select-tool press takes, or null for a marquee; presses outside an entered container leave it. */
export function pointerDownTarget(x: number, y: number, editor: EditorStore, hitFns: CanvasHitFns): SceneNode | null {
  const label = hitFns.hitTestFrameTitle(x, y, editor.state.selectedIds) ?? hitFns.hitTestSectionTitle(x, y) ?? hitFns.hitTestComponentLabel(x, y)
  if (label) return label
  const hit = hitFns.hitTestInScope(x, y, false)
  if (hit) return hit
  const entered = editor.state.enteredContainerId
  if (entered === null) return null
  if (hitFns.isInsideContainerBounds(x, y, entered)) {
    editor.clearSelection()
    return null
  }
  editor.exitContainer()
  const outer = hitFns.hitTestInScope(x, y, false)
  if (!outer && editor.state.enteredContainerId !== null) editor.exitContainer()
  return outer
}
