// A WebGL drawing surface for a canvas element: in Display P3 when the document asks for it and the
// platform offers it, else sRGB. A graphics context that exists is reused, so a resize only swaps the surface.
import type { CanvasKit, GrDirectContext, Surface } from 'canvaskit-wasm'

export interface GraphicsContext {
  handle: number
  context: GrDirectContext
}

export interface DrawingSurface {
  graphics: GraphicsContext | null
  surface: Surface | null
}

export function makeGraphicsContext(ck: CanvasKit, canvas: HTMLCanvasElement, preserveDrawingBuffer: boolean): GraphicsContext | null {
  const handle = ck.GetWebGLContext(canvas, preserveDrawingBuffer ? { preserveDrawingBuffer: 1 } : undefined)
  if (!handle) return null
  const context = ck.MakeWebGLContext(handle)
  return context ? { handle, context } : null
}

export function deleteGraphicsContext(ck: CanvasKit, graphics: GraphicsContext | null): void {
  if (!graphics) return
  graphics.context.delete()
  ck.deleteContext(graphics.handle)
}

export function makeDrawingSurface(
  ck: CanvasKit,
  canvas: HTMLCanvasElement,
  colorSpace: string,
  options: { preserveDrawingBuffer: boolean; graphics?: GraphicsContext | null },
): DrawingSurface {
  const graphics = options.graphics ?? makeGraphicsContext(ck, canvas, options.preserveDrawingBuffer)
  if (!graphics) return { graphics: null, surface: null }
  const spaces = colorSpace === 'display-p3' ? [ck.ColorSpace.DISPLAY_P3, ck.ColorSpace.SRGB] : [ck.ColorSpace.SRGB]
  for (const space of spaces) {
    const surface = ck.MakeOnScreenGLSurface(graphics.context, canvas.width, canvas.height, space)
    if (surface) return { graphics, surface }
  }
  return { graphics, surface: null }
}
