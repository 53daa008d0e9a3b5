// Binds one canvas element to an editor store: sizes its backing store to the device pixel ratio, makes the
// WebGL surface and the renderer, swaps the surface on resize, rebuilds everything after a lost GL context,
// and draws when the frame loop says so.
import type { CanvasKit } from 'canvaskit-wasm'
import type { EditorState } from '../model/editor/editor-state'
import type { EditorStore } from '../model/editor/store/editor-store'
import { nextFrame } from '../model/editor/tabs/next-frame'
import { loadCanvasKit } from '../render/canvaskit/load-canvaskit'
import { CanvasRenderer } from '../render/renderer/canvas-renderer'
import type { RenderLayer } from '../render/renderer/overlay-state'
import { deleteGraphicsContext, makeDrawingSurface, type GraphicsContext } from './drawing-surface'
import { createRenderInvalidation } from './render-invalidation'
import { textEditViewOf } from './text-editing/text-edit-view'

export const RESIZE_FALLBACK_WARNING = 'Falling back to full surface recreation after resize'

export interface CanvasOptions {
  layer?: RenderLayer
  sceneRenderer?: 'tiled' | 'retained'
  getRenderState?: () => EditorState
  shouldSuspendRender?: () => boolean
  showRulers?: boolean
  onViewportResize?: (width: number, height: number) => void
  onPresented?: (versions: { renderVersion: number; sceneVersion: number }) => void
  onReady?: () => void
  preserveDrawingBuffer?: boolean
}

export type CanvasEditor = Pick<EditorStore, 'state' | 'graph' | 'onEditorEvent' | 'setCanvasKit' | 'removeCanvasRenderer'> & {
  setViewportSize?: (width: number, height: number) => void
  /** The text being edited, whose caret and selection are drawn over it. */
  textEditing?: { readonly textEditor: unknown }
}

function pixelRatio(): number {
  const ratio = typeof window === 'undefined' ? 1 : window.devicePixelRatio
  return ratio > 0 ? ratio : 1
}

export function createSurfaceController(canvas: HTMLCanvasElement, editor: CanvasEditor, options: CanvasOptions, isMobile: () => boolean) {
  const layer = options.layer ?? 'full'
  const renderState = options.getRenderState ?? (() => editor.state)
  let ck: CanvasKit | null = null
  let renderer: CanvasRenderer | null = null
  let graphics: GraphicsContext | null = null
  let destroyed = false
  let crispTimer: ReturnType<typeof setTimeout> | undefined
  let resizeFrame: number | null = null
  const invalidation = createRenderInvalidation(editor, () => renderNow(), {
    layer,
    getRenderState: renderState,
    shouldSuspendRender: options.shouldSuspendRender,
  })

  function resizeCanvas(): void {
    const ratio = pixelRatio()
    const width = canvas.clientWidth
    const height = canvas.clientHeight
    canvas.width = Math.max(1, Math.round(width * ratio))
    canvas.height = Math.max(1, Math.round(height * ratio))
    if (options.onViewportResize) options.onViewportResize(width, height)
    else editor.setViewportSize?.(width, height)
  }

  function dropRenderer(): void {
    if (renderer) {
      editor.removeCanvasRenderer(renderer)
      renderer.destroy()
      renderer = null
    }
    if (ck) deleteGraphicsContext(ck, graphics)
    graphics = null
  }

  function createSurface(settings: { reloadFonts?: boolean } = {}): void {
    if (!ck) return
    dropRenderer()
    resizeCanvas()
    const made = makeDrawingSurface(ck, canvas, editor.graph.documentColorSpace, { preserveDrawingBuffer: !!options.preserveDrawingBuffer })
    graphics = made.graphics
    if (!made.surface) {
      canvas.dataset.surfaceError = 'webgl'
      delete canvas.dataset.ready
      return
    }
    delete canvas.dataset.surfaceError
    const next = new CanvasRenderer(ck, made.surface, canvas.getContext('webgl2'))
    next.tracksSceneSettlement = layer !== 'overlays'
    next.drawsOverlays = layer !== 'scene'
    next.tiledSceneEnabled = options.sceneRenderer === 'tiled'
    renderer = next
    editor.setCanvasKit(ck, next)
    canvas.dataset.ready = '1'
    if (settings.reloadFonts) void next.loadFonts(markDirty).then(() => !destroyed && renderNow())
  }

  function resize(): void {
    resizeFrame = null
    if (destroyed || !ck) return
    if (!renderer) return createSurface()
    resizeCanvas()
    const made = makeDrawingSurface(ck, canvas, editor.graph.documentColorSpace, { preserveDrawingBuffer: !!options.preserveDrawingBuffer, graphics })
    if (!made.surface) {
      console.warn(RESIZE_FALLBACK_WARNING)
      return createSurface({ reloadFonts: true })
    }
    renderer.replaceSurface(made.surface)
    renderNow()
  }

  function renderNow(): void {
    if (!renderer || destroyed) return
    const state = renderState()
    // This canvas may show none; View › Rulers hides them on every canvas.
    const showRulers = options.showRulers !== false && editor.state.showRulers && !isMobile()
    renderer.renderFromEditorState(state, editor.graph, textEditViewOf(editor.textEditing?.textEditor), canvas.clientWidth, canvas.clientHeight, showRulers, layer)
    invalidation.markRendered()
    options.onPresented?.({ renderVersion: state.renderVersion, sceneVersion: state.sceneVersion })
    clearTimeout(crispTimer)
    // A large page's scene drawn in steps goes on in the next frames.
    if (renderer.scenePending) markDirty()
    if (layer !== 'scene') return
    // Tiles still to fill come in the next frames; a quick preview of a moving view is redrawn sharp once it ends.
    if (renderer.tiledScenePending) markDirty()
    if (renderer.sceneBackingNeedsCrispRender) crispTimer = setTimeout(markDirty, Math.max(0, renderer.sceneBackingPreviewUntil - performance.now()))
  }

  function markDirty(): void {
    invalidation.markDirty()
  }

  // A face that arrives after a frame changes text already kept in pictures, whichever node asked for it first.
  const offFonts = editor.onEditorEvent('font:resolution-changed', (kind) => {
    if (kind === 'started' || !renderer) return
    renderer.invalidateAllPictures()
    markDirty()
  })

  const observer = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(() => {
    if (ck && resizeFrame === null) resizeFrame = requestAnimationFrame(resize)
  })
  observer?.observe(canvas)

  // A lost GL context takes every GPU object with it; the restored one gets a new surface, renderer and fonts.
  const onContextLost = (event: Event) => {
    event.preventDefault()
    dropRenderer()
  }
  const onContextRestored = () => {
    if (destroyed) return
    createSurface({ reloadFonts: true })
  }
  canvas.addEventListener('webglcontextlost', onContextLost)
  canvas.addEventListener('webglcontextrestored', onContextRestored)

  async function start(): Promise<void> {
    const kit = await loadCanvasKit()
    if (destroyed) return
    ck = kit
    await nextFrame()
    if (destroyed) return
    createSurface()
    const current = renderer
    if (!current) return
    await current.loadFonts(markDirty)
    if (destroyed || current !== renderer) return
    renderNow()
    options.onReady?.()
  }

  function destroy(): void {
    destroyed = true
    if (resizeFrame !== null) cancelAnimationFrame(resizeFrame)
    clearTimeout(crispTimer)
    observer?.disconnect()
    canvas.removeEventListener('webglcontextlost', onContextLost)
    canvas.removeEventListener('webglcontextrestored', onContextRestored)
    invalidation.pause()
    offFonts()
    dropRenderer()
  }

  return { start, createSurface, resizeCanvas, renderNow, destroy, markDirty, getRenderer: () => renderer }
}

export type SurfaceController = ReturnType<typeof createSurfaceController>
