// Binds the canvas element of a component to an editor store for the component's lifetime.
import { onMounted, onScopeDispose, type Ref } from 'vue'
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

  return {
    render: () => controller?.markDirty(),
    renderNow: () => controller?.renderNow(),
  }
}
