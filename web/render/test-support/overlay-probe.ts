// Draws only the overlay layer of a scene headlessly, with the interface face loaded, for pixel probes.
import type { Surface } from 'canvaskit-wasm'
import { createEditorState, type EditorState } from '../../model/editor/editor-state'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { FontManager } from '../fonts/font-manager'
import { readBundledFontFromDisk } from '../fonts/node-bundled-fonts'
import type { TextEditView } from '../overlays/draw-text-edit'
import { CanvasRenderer } from '../renderer/canvas-renderer'
import { Probe } from './probe'

export interface OverlayProbe {
  renderer: CanvasRenderer
  /** Draws the overlays of the state (defaults from a fresh editor state) and reads the pixels back. */
  draw(graph: SceneGraph, state: Partial<EditorState>, options?: { rulers?: boolean; textEditor?: TextEditView }): Probe
  destroy(): void
}

export async function overlayProbe(width: number, height: number): Promise<OverlayProbe> {
  const ck = await initCanvasKit()
  const surface = ck.MakeSurface(width, height) as Surface
  const fontManager = new FontManager()
  fontManager.setBundledFontReader(readBundledFontFromDisk)
  const renderer = new CanvasRenderer(ck, surface, null, { fontManager })
  await renderer.loadFonts()
  return {
    renderer,
    draw(graph, state, options = {}) {
      const full = { ...createEditorState(graph), ...state }
      renderer.renderFromEditorState(full, graph, options.textEditor ?? null, width, height, !!options.rulers, 'overlays')
      const image = surface.makeImageSnapshot()
      const data = image.readPixels(0, 0, { width, height, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB }) as Uint8Array
      image.delete()
      return new Probe(ck, { width, height, data })
    },
    destroy: () => renderer.destroy(),
  }
}

/** Whether a pixel is close to an sRGB colour given in 0..1 channels. */
export function near(pixel: readonly number[], color: { r: number; g: number; b: number }, tolerance = 40): boolean {
  return [color.r, color.g, color.b].every((c, k) => Math.abs(c * 255 - pixel[k]!) <= tolerance) && pixel[3]! > 100
}
