// The ruler-guide gestures of one canvas: hover and pick up existing guides, drag new ones out of the
// rulers, drop them on a page, frame or component, drop them back on a ruler to delete them.
import type { Ref } from 'vue'
import { isGuideOwner } from '../../model/editor/document/ruler-guides'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { hitTestDeep } from '../../model/graph/tree/hit-test'
import { isPastDragThreshold } from '../tools/pointer-targets'
import { findGuideAtPoint, measureGuideRedline } from './guide-hits'

export interface GuideDrag {
  type: 'guide'
  axis: 'x' | 'y'
  ownerId: string
  position: number
  startScreenX: number
  startScreenY: number
  currentScreenX: number
  currentScreenY: number
  dragStarted: boolean
  guideId?: string
  originalOwnerId?: string
  originalPosition?: number
  /** Alt was held at the press: the drag copies the guide. */
  duplicate?: boolean
}

export interface GuideFrameTarget {
  frameId: string
  deep: boolean
}

interface RulerGuideOptions {
  canvasRef: Ref<HTMLElement | null | undefined>
  editor: EditorStore
  canvasToLocal: (x: number, y: number, nodeId: string) => { lx: number; ly: number }
  setDrag: (drag: GuideDrag) => void
  setCursor: (cursor: string | null) => void
}

const RULER_SIZE = 20

const axisCursor = (axis: 'x' | 'y') => (axis === 'x' ? 'ew-resize' : 'ns-resize')

/** The ruler under a screen point, as the axis of the guides it makes; the corner square is neither. */
function rulerAxis(sx: number, sy: number): 'x' | 'y' | null {
  const top = sy < RULER_SIZE
  const left = sx < RULER_SIZE
  if (top === left) return null
  return top ? 'y' : 'x'
}

export function useRulerGuides({ canvasRef, editor, canvasToLocal, setDrag, setCursor }: RulerGuideOptions) {
  const view = () => ({
    panX: editor.state.panX,
    panY: editor.state.panY,
    zoom: editor.state.zoom,
    width: canvasRef.value?.clientWidth ?? 0,
    height: canvasRef.value?.clientHeight ?? 0,
  })

  /** The first frame or component from the deepest node under the point up to the page; else the page. */
  function ownerAt(cx: number, cy: number): string {
    const { graph } = editor
    const pageId = editor.state.currentPageId
    const seen = new Set<string>([pageId])
    for (let node = hitTestDeep(graph, cx, cy, pageId); node && !seen.has(node.id); node = graph.getNode(node.parentId ?? '') ?? null) {
      if (isGuideOwner(node)) return node.id
      seen.add(node.id)
    }
    return pageId
  }

  function positionIn(ownerId: string, axis: 'x' | 'y', cx: number, cy: number): number {
    if (editor.graph.getNode(ownerId)?.type === 'CANVAS') return axis === 'x' ? cx : cy
    const { lx, ly } = canvasToLocal(cx, cy, ownerId)
    return axis === 'x' ? lx : ly
  }

  function clearHoverAndPreview(): void {
    editor.setGuidePreview(null)
    editor.setGuideRedline(null)
    editor.setHoveredGuide(null)
  }

  function updateHover(sx: number, sy: number): string | null {
    const axis = rulerAxis(sx, sy)
    if (axis) {
      editor.setHoveredGuide(null)
      return axisCursor(axis)
    }
    const hit = findGuideAtPoint(editor.graph, editor.state.currentPageId, view(), sx, sy)
    editor.setHoveredGuide(hit && { ownerId: hit.ownerId, guideId: hit.guideId })
    return hit ? axisCursor(hit.axis) : null
  }

  function tryStartExisting(sx: number, sy: number, duplicate: boolean): boolean {
    if (rulerAxis(sx, sy)) return false
    const hit = findGuideAtPoint(editor.graph, editor.state.currentPageId, view(), sx, sy)
    if (!hit) return false
    editor.setSelectedGuide({ ownerId: hit.ownerId, guideId: hit.guideId })
    editor.setHoveredGuide(null)
    setCursor(axisCursor(hit.axis))
    setDrag({
      type: 'guide', axis: hit.axis, ownerId: hit.ownerId, position: hit.position,
      startScreenX: sx, startScreenY: sy, currentScreenX: sx, currentScreenY: sy, dragStarted: false,
      guideId: hit.guideId, originalOwnerId: hit.ownerId, originalPosition: hit.position, duplicate,
    })
    return true
  }

  function tryStartFromRuler(sx: number, sy: number, cx: number, cy: number): boolean {
    const axis = rulerAxis(sx, sy)
    if (!axis || !editor.state.showRulers) return false
    const ownerId = ownerAt(cx, cy)
    setDrag({
      type: 'guide', axis, ownerId, position: positionIn(ownerId, axis, cx, cy),
      startScreenX: sx, startScreenY: sy, currentScreenX: sx, currentScreenY: sy, dragStarted: false,
    })
    return true
  }

  function handleMove(drag: GuideDrag, sx: number, sy: number, cx: number, cy: number, frameTarget?: GuideFrameTarget | null): void {
    drag.currentScreenX = sx
    drag.currentScreenY = sy
    if (!drag.dragStarted && !isPastDragThreshold(drag.startScreenX, drag.startScreenY, sx, sy)) return
    drag.dragStarted = true
    setCursor(axisCursor(drag.axis))
    drag.ownerId = frameTarget?.frameId ?? ownerAt(cx, cy)
    drag.position = positionIn(drag.ownerId, drag.axis, cx, cy)
    const moving = drag.guideId && !drag.duplicate && drag.originalOwnerId
    editor.setGuidePreview({
      ownerId: drag.ownerId, axis: drag.axis, position: drag.position,
      ...(moving ? { source: { ownerId: drag.originalOwnerId!, guideId: drag.guideId! } } : {}),
    })
    const canvasPosition = drag.axis === 'x' ? cx : cy
    const redline = frameTarget && measureGuideRedline(editor.graph, editor.state.currentPageId, frameTarget.frameId, drag.axis, canvasPosition, frameTarget.deep)
    editor.setGuideRedline(redline ? { ...redline } : null)
  }

  function select(ownerId: string, guideId: string | null | false): void {
    if (guideId) editor.setSelectedGuide({ ownerId, guideId })
  }

  function drop(drag: GuideDrag): void {
    const guides = editor.rulerGuides
    const { guideId, originalOwnerId } = drag
    if (drag.currentScreenX < RULER_SIZE || drag.currentScreenY < RULER_SIZE) {
      if (guideId && originalOwnerId && !drag.duplicate && guides.removeGuide(originalOwnerId, guideId)) editor.setSelectedGuide(null)
      return
    }
    if (guideId && originalOwnerId && drag.duplicate) {
      const stillThere = editor.graph.getNode(originalOwnerId)?.guides.some((guide) => guide.id === guideId)
      if (stillThere) select(drag.ownerId, guides.addGuide(drag.ownerId, drag.axis, drag.position))
      return
    }
    if (guideId && originalOwnerId) {
      const moved = originalOwnerId === drag.ownerId
        ? guides.moveGuide(drag.ownerId, guideId, drag.position)
        : guides.transferGuide(originalOwnerId, drag.ownerId, guideId, drag.position)
      if (moved) select(drag.ownerId, guideId)
      return
    }
    select(drag.ownerId, guides.addGuide(drag.ownerId, drag.axis, drag.position))
  }

  function finish(drag: GuideDrag): void {
    try {
      if (drag.dragStarted) drop(drag)
    } finally {
      clearHoverAndPreview()
    }
  }

  function deleteSelected(event: Pick<KeyboardEvent, 'code' | 'preventDefault'>): boolean {
    const selected = editor.state.guides.selected
    if ((event.code !== 'Delete' && event.code !== 'Backspace') || !selected || editor.state.editingTextId) return false
    if (!editor.rulerGuides.removeGuide(selected.ownerId, selected.guideId)) return false
    editor.setSelectedGuide(null)
    event.preventDefault()
    return true
  }

  return { tryStartExisting, tryStartFromRuler, updateHover, handleMove, finish, deleteSelected, clearHoverAndPreview }
}
