// Files, images and components dropped onto a canvas pane.
import { onScopeDispose, ref, watch, type Ref } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { isPlaceableFile } from '../images/image-files'
import { placeFiles } from '../images/place-files'
import { acceptsDrag, COMPONENT_DRAG_TYPE } from './drag-types'
import { dropComponentInstance } from './drop-instance'
import { createDropOnce } from './drop-once'
import { listenForHostFileDrops } from './host-file-drops'
import { guardPageAgainstFileDrops } from './page-drop-guard'

export interface CanvasDropOptions {
  /** Makes the pane active. */
  onActivate?: () => void
}

export function useCanvasDrops(canvasRef: Ref<HTMLCanvasElement | null | undefined>, editor: EditorStore, options: CanvasDropOptions = {}) {
  const isDraggingOver = ref(false)
  const accepted = (event: DragEvent) => acceptsDrag([...(event.dataTransfer?.types ?? [])])

  const onDragOver = (event: DragEvent) => {
    if (!accepted(event)) return
    event.preventDefault()
    if (event.dataTransfer) event.dataTransfer.dropEffect = 'copy'
    isDraggingOver.value = true
  }
  const onDragEnter = (event: DragEvent) => {
    if (!accepted(event)) return
    options.onActivate?.()
    event.preventDefault()
    isDraggingOver.value = true
  }
  const onDragLeave = () => void (isDraggingOver.value = false)
  const firstArrival = createDropOnce()
  const place = (files: File[], x: number, y: number) => {
    if (files.length === 0 || !firstArrival(files)) return
    placeFiles(editor, files, x, y).catch((error: unknown) => console.error('Failed to place dropped files', error))
  }
  const onDrop = (event: DragEvent) => {
    options.onActivate?.()
    event.preventDefault()
    isDraggingOver.value = false
    const canvas = canvasRef.value
    if (!canvas || !event.dataTransfer) return
    const box = canvas.getBoundingClientRect()
    const { x, y } = editor.screenToCanvas(event.clientX - box.left, event.clientY - box.top)
    const componentId = event.dataTransfer.getData(COMPONENT_DRAG_TYPE)
    if (componentId) {
      dropComponentInstance(editor, componentId, x, y)
      editor.requestRender()
      return
    }
    place([...event.dataTransfer.files].filter(isPlaceableFile), x, y)
  }

  const listeners = { dragover: onDragOver, dragenter: onDragEnter, dragleave: onDragLeave, drop: onDrop } as const
  const attach = (canvas: HTMLCanvasElement | null | undefined, add: boolean) => {
    if (!canvas) return
    for (const [name, listener] of Object.entries(listeners)) {
      if (add) canvas.addEventListener(name, listener as EventListener)
      else canvas.removeEventListener(name, listener as EventListener)
    }
  }
  const stopWatch = watch(canvasRef, (canvas, previous) => {
    attach(previous, false)
    attach(canvas, true)
  }, { immediate: true })
  const releaseGuard = guardPageAgainstFileDrops()
  const stopHostDrops = listenForHostFileDrops(canvasRef, ({ files, x, y }) => {
    options.onActivate?.()
    const point = editor.screenToCanvas(x, y)
    place(files, point.x, point.y)
  })

  onScopeDispose(() => {
    stopWatch()
    attach(canvasRef.value, false)
    releaseGuard()
    stopHostDrops()
  })
  return { isDraggingOver }
}
