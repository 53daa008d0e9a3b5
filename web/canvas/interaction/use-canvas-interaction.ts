// Routes the pointer, wheel and touch input of one canvas pane to the editor's gestures.
import { onMounted, onScopeDispose, ref, shallowRef, type Ref } from 'vue'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { assertNodesEditable } from '../../model/graph/components/library-guard'
import { autoLayoutHoverAt } from '../auto-layout-hover/auto-layout-hover'
import { usePaddingEdit } from '../auto-layout-hover/padding-edit'
import { useRulerGuides } from '../guides/use-ruler-guides'
import { beginMoveDrag, finishMoveDrag, updateMoveDrag } from '../move/move-gesture'
import { useTouchNavigation } from '../navigation/use-touch-navigation'
import { penGestureOwner } from '../pen/pen-gesture-owner'
import { beginResize, finishResize, updateResize } from '../resize/resize-gesture'
import { beginDrawShape, beginDrawText, finishDrawShape, updateDrawShape } from '../tools/draw-shape'
import { beginPan } from '../tools/pan-drag'
import { hoverAt, pointerDownTarget, singleTopLevelFrameId } from '../tools/pointer-targets'
import { useCanvasClicks } from '../tools/use-canvas-clicks'
import { useCanvasCoordinates } from '../tools/use-canvas-coordinates'
import { useInlineRename } from '../tools/use-inline-rename'
import { nodeEditGestureOwner } from '../vector-edit/node-edit-gesture-owner'
import { createClickCounter } from './click-counter'
import { isNodeEditDrag, rollBackDrag, type CanvasDrag } from './drag-record'
import type { OwnedDrag, PointerInput } from './gesture-owner'
import { updateMarquee } from './marquee-selection'
import { measurementModeFor, type ModifierFlags } from './measurement-mode'
import { finishRotation, tryStartRotation, updateRotation } from './rotation-gesture'

export type { AutoLayoutPaddingEdit } from '../auto-layout-hover/padding-edit'
export type { PaddingSide as AutoLayoutPaddingSide } from '../auto-layout-hover/auto-layout-hover'
export type { CanvasDrag } from './drag-record'

export interface CanvasInteractionOptions {
  /** The overlay canvas of the pane. */
  canvas: Ref<HTMLCanvasElement | null | undefined>
  store: EditorStore
  hitTestSectionTitle: (cx: number, cy: number) => SceneNode | null
  hitTestComponentLabel: (cx: number, cy: number) => SceneNode | null
  hitTestFrameTitle: (cx: number, cy: number, selectedIds: ReadonlySet<string>) => SceneNode | null
  /** Every pointer move over the canvas, in canvas coordinates. */
  onPointerMove?: (cx: number, cy: number) => void
  /** First on every press: makes the pane active. */
  onActivate?: () => void
  /** Whether this pane is the active one (default: always). */
  isEnabled?: () => boolean
}

const MODIFIER_CODES: Record<string, keyof ModifierFlags> = {
  AltLeft: 'alt', AltRight: 'alt', MetaLeft: 'meta', MetaRight: 'meta', ControlLeft: 'ctrl', ControlRight: 'ctrl',
}

export function useCanvasInteraction(options: CanvasInteractionOptions) {
  const { canvas, store } = options
  const isEnabled = options.isEnabled ?? (() => true)
  const drag = shallowRef<CanvasDrag | null>(null)
  const cursorOverride = ref<string | null>(null)
  const keys: ModifierFlags = { alt: false, meta: false, ctrl: false }
  let spaceHeld = false
  let pointerOver = false
  let lastPointer: { cx: number; cy: number } | null = null
  let selectionBeforeClicks = new Set<string>()

  const setDrag = (next: CanvasDrag) => {
    drag.value = next
    store.setMeasurementMode('off')
  }
  const setCursor = (cursor: string | null) => void (cursorOverride.value = cursor)

  const { getCoords, canvasToLocal, hitTestInScope, hitFns } = useCanvasCoordinates(
    canvas, store, options.hitTestSectionTitle, options.hitTestComponentLabel, options.hitTestFrameTitle,
  )
  const rename = useInlineRename(store)
  const padding = usePaddingEdit(store)
  const guides = useRulerGuides({ canvasRef: canvas, editor: store, canvasToLocal, setDrag, setCursor })
  const counter = createClickCounter()
  const clicks = useCanvasClicks({
    editor: store,
    getCoords,
    hitTestInScope,
    hitTestSectionTitle: options.hitTestSectionTitle,
    hitTestComponentLabel: options.hitTestComponentLabel,
    getClickCount: counter.getClickCount,
    wasSelectedBeforeClickSequence: (id) => selectionBeforeClicks.has(id),
    onEditCanvasLabel: (kind, node) => rename.start(kind, node),
    setDrag,
  })

  function pointerInput(event: MouseEvent): PointerInput {
    const { cx, cy, sx, sy } = getCoords(event)
    return { cx, cy, sx, sy, shift: event.shiftKey, alt: event.altKey || keys.alt, meta: event.metaKey || keys.meta, ctrl: event.ctrlKey || keys.ctrl, spaceHeld, event }
  }

  function refreshAutoLayoutHover(cx: number, cy: number): void {
    store.setAutoLayoutHover(store.state.measurementMode === 'off' ? autoLayoutHoverAt(cx, cy, store) : null)
  }

  /** After a modifier key or a finished gesture: the distances shown, the hover under a resting pointer. */
  function refreshMeasurement(): void {
    const mode = measurementModeFor(store, pointerOver, drag.value !== null, keys)
    store.setMeasurementMode(mode)
    if (!lastPointer || drag.value || store.state.activeTool !== 'SELECT' || !pointerOver) return
    cursorOverride.value = hoverAt(lastPointer.cx, lastPointer.cy, store, hitFns, mode === 'deep')
    refreshAutoLayoutHover(lastPointer.cx, lastPointer.cy)
  }

  // Press

  function selectPress(input: PointerInput): void {
    const { cx, cy, sx, sy } = input
    if (store.state.nodeEditState) {
      const taken = nodeEditGestureOwner.press(store, input)
      if (taken.drag) setDrag(taken.drag)
      return
    }
    if (store.state.editingTextId !== null) {
      if (clicks.handleTextEditClick(cx, cy, input.shift)) return
      if (store.state.editingTextId !== null) store.textEditing.commitTextEdit()
    }
    const rotation = tryStartRotation(cx, cy, store)
    if (rotation) return setDrag(rotation)
    const resize = beginResize(cx, cy, store)
    if (resize) {
      assertNodesEditable(store.graph, [resize.nodeId])
      return setDrag(resize)
    }
    const target = pointerDownTarget(cx, cy, store, hitFns)
    if (!target) {
      if (store.state.enteredContainerId !== null) return
      store.clearSelection()
      return setDrag({ type: 'marquee', startX: cx, startY: cy })
    }
    if (input.shift) store.select([target.id], true)
    else if (!store.state.selectedIds.has(target.id)) store.select([target.id])
    const selected = [...store.state.selectedIds].flatMap((id) => store.graph.getNode(id) ?? [])
    if (selected.every((node) => node.locked)) return
    setDrag(beginMoveDrag(cx, cy, sx, sy, store, input.alt))
  }

  function ownedPress(owner: typeof penGestureOwner, input: PointerInput): void {
    const taken = owner.press(store, input)
    if (taken.drag) setDrag(taken.drag)
  }

  function onMouseDown(event: MouseEvent): void {
    options.onActivate?.()
    if (!isEnabled()) return
    // A press while a gesture runs (another button) ends that gesture first, so no batch stays open.
    if (drag.value) cancel()
    store.setMeasurementMode('off')
    const open = padding.edit.value
    if (open) padding.commit(open.value)
    if (store.state.editingTextId === null) canvas.value?.focus({ preventScroll: true })
    store.setHoveredNode(null)
    const input = pointerInput(event)
    const { sx, sy, cx, cy } = input
    if (event.button === 0 && (guides.tryStartExisting(sx, sy, input.alt) || guides.tryStartFromRuler(sx, sy, cx, cy))) {
      event.preventDefault()
      return
    }
    if (store.state.guides.selected) store.setSelectedGuide(null)
    if (counter.recordClick(sx, sy) === 1) selectionBeforeClicks = new Set(store.state.selectedIds)
    const tool = store.state.activeTool
    if (event.button === 1 || tool === 'HAND') return beginPan(event, setDrag, store)
    if (tool === 'SELECT') return selectPress(input)
    if (tool === 'PEN') return ownedPress(penGestureOwner, input)
    if (tool === 'TEXT') return beginDrawText(cx, cy, store, setDrag)
    beginDrawShape(cx, cy, store, setDrag)
  }

  // Move

  function hoverWithoutDrag(input: PointerInput): void {
    const penCursor = penGestureOwner.hover(store, input)
    const editCursor = nodeEditGestureOwner.hover(store, input)
    if (store.state.activeTool !== 'SELECT') {
      cursorOverride.value = penCursor ?? editCursor
      return
    }
    cursorOverride.value = guides.updateHover(input.sx, input.sy) ?? editCursor ?? hoverAt(input.cx, input.cy, store, hitFns, store.state.measurementMode === 'deep')
    refreshAutoLayoutHover(input.cx, input.cy)
  }

  function onMouseMove(event: MouseEvent): void {
    if (!isEnabled()) return
    pointerOver = true
    const input = pointerInput(event)
    const { cx, cy, sx, sy } = input
    lastPointer = { cx, cy }
    options.onPointerMove?.(cx, cy)
    const current = drag.value
    if (!current) return hoverWithoutDrag(input)
    if (isNodeEditDrag(current)) return nodeEditGestureOwner.move(store, current, input)
    switch (current.type) {
      case 'pan':
        store.state.panX = current.startPanX + (event.clientX - current.startScreenX)
        store.state.panY = current.startPanY + (event.clientY - current.startScreenY)
        return store.requestRepaint()
      case 'guide': {
        const frameId = input.alt && !current.guideId ? singleTopLevelFrameId(store) : null
        return guides.handleMove(current, sx, sy, cx, cy, frameId ? { frameId, deep: input.meta || input.ctrl } : null)
      }
      case 'rotate': return updateRotation(current, cx, cy, input.shift, store)
      case 'move': return updateMoveDrag(current, cx, cy, sx, sy, store, event.ctrlKey)
      case 'text-select': {
        const edited = store.graph.getNode(store.state.editingTextId ?? '')
        const editor = store.textEditing.textEditor
        if (!edited || !editor) return
        const at = store.graph.getAbsolutePosition(edited.id)
        editor.setCursorAt(cx - at.x, cy - at.y, true)
        return store.requestRender()
      }
      case 'resize': return updateResize(current, cx, cy, input.shift, store, event.ctrlKey)
      case 'pen-drag': return penGestureOwner.move(store, current as OwnedDrag, input)
      case 'draw': return updateDrawShape(current, cx, cy, input.shift, store)
      case 'marquee': return updateMarquee(current.startX, current.startY, cx, cy, store, canvasToLocal)
    }
  }

  // Release and cancel

  function endDrag(): void {
    drag.value = null
    cursorOverride.value = null
  }

  function release(): void {
    const current = drag.value
    if (!current) return
    try {
      if (isNodeEditDrag(current)) {
        nodeEditGestureOwner.release(store, current)
        return endDrag()
      }
      switch (current.type) {
        case 'guide': guides.finish(current); break
        case 'move': finishMoveDrag(current, store); break
        case 'text-select': return endDrag()
        case 'resize': finishResize(current, store); break
        case 'pen-drag':
          penGestureOwner.release(store, current as OwnedDrag)
          return endDrag()
        case 'rotate': finishRotation(current, store); break
        case 'draw': finishDrawShape(current, store); break
        case 'marquee': store.setMarquee(null); break
      }
    } finally {
      // A refused commit still ends the gesture; its values were put back by the commit.
      if (drag.value === current) endDrag()
    }
    refreshMeasurement()
  }

  /** Pointer cancel, lost focus, tool change, pane switch: the gesture is rolled back and nothing recorded. */
  function cancel(): void {
    const current = drag.value
    endDrag()
    try {
      if (current) rollBackDrag(current, store)
    } finally {
      if (store.state.snapGuides.length > 0) store.setSnapGuides([])
      store.setLayoutInsertIndicator(null)
      store.setDropTarget(null)
      guides.clearHoverAndPreview()
    }
  }

  function onDblClick(event: MouseEvent): void {
    if (!isEnabled()) return
    const input = pointerInput(event)
    if (padding.openAt(input.cx, input.cy)) {
      event.preventDefault()
      event.stopPropagation()
      return
    }
    if (nodeEditGestureOwner.doubleClick(store, input)) return
    clicks.onDblClick(event)
  }

  function onMouseLeave(): void {
    pointerOver = false
    if (!isEnabled()) return
    store.setMeasurementMode('off')
    if (drag.value) return
    store.setHoveredNode(null)
    store.setHoveredGuide(null)
  }

  function updateModifier(event: KeyboardEvent, down: boolean): void {
    if (event.code === 'Space') spaceHeld = down
    const flag = MODIFIER_CODES[event.code]
    if (!flag) return
    keys[flag] = down
    if (isEnabled()) refreshMeasurement()
  }

  const resetModifiers = () => {
    keys.alt = keys.meta = keys.ctrl = false
    spaceHeld = false
  }

  function cleanupInteractions(): void {
    padding.cancel()
    cancel()
    pointerOver = false
    resetModifiers()
    store.setMeasurementMode('off')
  }

  // Bindings

  const onPointerDown = (event: PointerEvent) => {
    if (event.pointerType === 'mouse' && event.button === 0) canvas.value?.setPointerCapture(event.pointerId)
  }
  const releaseCapture = (event: PointerEvent) => {
    if (canvas.value?.hasPointerCapture(event.pointerId)) canvas.value.releasePointerCapture(event.pointerId)
  }
  const onPointerUp = (event: PointerEvent) => {
    if (event.pointerType !== 'mouse') return
    release()
    releaseCapture(event)
  }
  const onPointerCancel = (event: PointerEvent) => {
    if (event.pointerType !== 'mouse') return
    cancel()
    releaseCapture(event)
  }
  const onWindowKeyDown = (event: KeyboardEvent) => {
    if (!guides.deleteSelected(event)) updateModifier(event, true)
  }
  const onWindowKeyUp = (event: KeyboardEvent) => updateModifier(event, false)
  const onWindowBlur = () => {
    resetModifiers()
    store.setMeasurementMode('off')
    cancel()
  }
  const onWindowMouseUp = () => {
    if (drag.value) release()
  }

  const canvasListeners: [string, (event: never) => void][] = [
    ['pointerdown', onPointerDown],
    ['pointerup', onPointerUp],
    ['pointercancel', onPointerCancel],
    ['mousedown', onMouseDown],
    ['mousemove', onMouseMove],
    ['mouseup', release],
    ['dblclick', onDblClick],
    ['mouseleave', onMouseLeave],
  ]
  let bound: HTMLCanvasElement | null = null
  onMounted(() => {
    bound = canvas.value ?? null
    for (const [name, listener] of canvasListeners) bound?.addEventListener(name, listener as EventListener)
  })
  window.addEventListener('keydown', onWindowKeyDown)
  window.addEventListener('keyup', onWindowKeyUp)
  window.addEventListener('blur', onWindowBlur)
  window.addEventListener('mouseup', onWindowMouseUp, true)
  const offTool = store.onEditorEvent('tool:changed', () => {
    if (!isEnabled()) return
    store.setMeasurementMode('off')
    cancel()
  })
  useTouchNavigation(canvas, store, drag, onMouseDown, onMouseMove, release)

  onScopeDispose(() => {
    cleanupInteractions()
    for (const [name, listener] of canvasListeners) bound?.removeEventListener(name, listener as EventListener)
    bound = null
    window.removeEventListener('keydown', onWindowKeyDown)
    window.removeEventListener('keyup', onWindowKeyUp)
    window.removeEventListener('blur', onWindowBlur)
    window.removeEventListener('mouseup', onWindowMouseUp, true)
    offTool()
  })

  return {
    drag,
    cursorOverride,
    canvasLabelEdit: rename.edit,
    updateCanvasLabelEdit: rename.update,
    commitCanvasLabelEdit: rename.commit,
    cancelCanvasLabelEdit: rename.cancel,
    autoLayoutPaddingEdit: padding.edit,
    updateAutoLayoutPaddingEdit: padding.update,
    commitAutoLayoutPaddingEdit: padding.commit,
    cancelAutoLayoutPaddingEdit: padding.cancel,
    cleanupInteractions,
  }
}

export type CanvasInteraction = ReturnType<typeof useCanvasInteraction>
