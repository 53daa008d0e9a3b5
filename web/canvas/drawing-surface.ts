// A WebGL drawing surface for a canvas element: in Display P3 when the document asks for it, the screen
// shows it and the page can present the canvas in it, else sRGB. A graphics context that exists is reused,
// so a resize only swaps the surface.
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

/**
 * Has the page present the canvas's drawing buffer in the colour space, and tells whether it does. A P3
 * surface drawn into a buffer shown as sRGB (the default, and all a platform without the setting offers)
 * has its colours read wrong: washed out.
 */
function presentIn(canvas: HTMLCanvasElement, space: PredefinedColorSpace): boolean {
  const gl = canvas.getContext('webgl2') ?? canvas.getContext('webgl')
  if (!gl || !('drawingBufferColorSpace' in gl)) return space === 'srgb'
  try {
    if (gl.drawingBufferColorSpace !== space) gl.drawingBufferColorSpace = space
  } catch {
    return space === 'srgb'
  }
  return gl.drawingBufferColorSpace === space
}

/** A screen narrower than P3 gains nothing from it, and compositors that do not manage colours show it wrong. */
const showsDisplayP3 = () => typeof matchMedia === 'function' && matchMedia('(color-gamut: p3)').matches

export function makeDrawingSurface(
  ck: CanvasKit,
  canvas: HTMLCanvasElement,
  colorSpace: string,
  options: { preserveDrawingBuffer: boolean; graphics?: GraphicsContext | null },
): DrawingSurface {
  const graphics = options.graphics ?? makeGraphicsContext(ck, canvas, options.preserveDrawingBuffer)
  if (!graphics) return { graphics: null, surface: null }
  if (colorSpace === 'display-p3' && showsDisplayP3() && presentIn(canvas, 'display-p3')) {
    const surface = ck.MakeOnScreenGLSurface(graphics.context, canvas.width, canvas.height, ck.ColorSpace.DISPLAY_P3)
    if (surface) return { graphics, surface }
  }
  presentIn(canvas, 'srgb')
  return { graphics, surface: ck.MakeOnScreenGLSurface(graphics.context, canvas.width, canvas.height, ck.ColorSpace.SRGB) }
}
