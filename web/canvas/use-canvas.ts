// Binds the canvas element of a component to an editor store for the component's lifetime.
import { onMounted, onScopeDispose, type Ref } from 'vue'
import type { SceneNode } from '../model/graph/nodes/node-types'
import { hitTestComponentLabel, hitTestFrameTitle, hitTestSectionTitle } from '../render/overlays/label-hit-tests'
import type { CanvasRenderer } from '../render/renderer/canvas-renderer'
import { createSurfaceController, type CanvasEditor, type CanvasOptions, type SurfaceController } from './surface-controller'
import { useDeviceClass } from './use-device-class'

export function useCanvas(canvasRef: Ref<HTMLCanvasElement | null | undefined>, editor: CanvasEditor, options: CanvasOptions = {}) {
  const { isMobile } = useDeviceClass()
  let controller: SurfaceController | null = null
  let disposed = false

  onMounted(() => {
    const canvas = canvasRef.value
    if (!canvas || disposed) return
    controller = createSurfaceController(canvas, editor, options, () => isMobile.value)
    controller.start().catch((error: unknown) => console.error('[Canvas] Starting the canvas failed:', error))
  })
  onScopeDispose(() => {
    disposed = true
    controller?.destroy()
  })

  // Labels under a canvas point, or null before a renderer exists.
  const withRenderer = (test: (renderer: CanvasRenderer) => SceneNode | null) => {
    const renderer = controller?.getRenderer()
    return renderer ? test(renderer) : null
  }
  return {
    render: () => controller?.markDirty(),
    renderNow: () => controller?.renderNow(),
    hitTestSectionTitle: (x: number, y: number) => withRenderer((r) => hitTestSectionTitle(r, editor.graph, x, y)),
    hitTestComponentLabel: (x: number, y: number) => withRenderer((r) => hitTestComponentLabel(r, editor.graph, x, y)),
    hitTestFrameTitle: (x: number, y: number, selectedIds: ReadonlySet<string>) => withRenderer((r) => hitTestFrameTitle(r, editor.graph, x, y, selectedIds)),
  }
}
