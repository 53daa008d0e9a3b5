import type { CanvasRendererInvalidation } from './services/renderer-invalidation'
import type { TextMeasurer } from './services/text-measurer'
import type { ActivityMarks } from './services/activity-marks'

/** A canvas renderer as the editor holds it: its caches, and its text measurement when it has one. */
export interface EditorCanvasRenderer extends CanvasRendererInvalidation {
  measureTextNode?: TextMeasurer
  /** Outlines around recently changed nodes, drawn with the overlays. */
  marks?: ActivityMarks
  /** The frame-timing panel drawn over the canvas. */
  profiler?: { readonly visible: boolean; setVisible(visible: boolean): void }
  /** False for a canvas that draws the scene alone, beneath another that draws the overlays. */
  drawsOverlays?: boolean
}

const drawsOverlays = (renderer: EditorCanvasRenderer) => renderer.drawsOverlays !== false

/**
 * The renderers attached to an editor, in attachment order, and which one is current. Marks and the
 * profiler are drawn with the overlays, so a renderer that draws them stays current over one that
 * draws the scene alone, whichever canvas made its renderer again last.
 */
export class CanvasRendererSet {
  private readonly attached: EditorCanvasRenderer[] = []
  current: EditorCanvasRenderer | null = null

  /** Attaching makes the renderer current unless the current one draws overlays and it does not; attaching it again only moves the current mark. */
  attach(renderer: EditorCanvasRenderer): void {
    if (!this.attached.includes(renderer)) this.attached.push(renderer)
    if (!this.current || drawsOverlays(renderer) || !drawsOverlays(this.current)) this.current = renderer
  }

  /** When the current one leaves, the first remaining one in attachment order that draws overlays becomes current, else the first. */
  remove(renderer: EditorCanvasRenderer): void {
    const index = this.attached.indexOf(renderer)
    if (index >= 0) this.attached.splice(index, 1)
    if (this.current === renderer) this.current = this.attached.find(drawsOverlays) ?? this.attached[0] ?? null
  }

  /** The attached renderers themselves, for iterating without a copy. */
  get items(): readonly EditorCanvasRenderer[] {
    return this.attached
  }

  /** A new list on every read. */
  list(): EditorCanvasRenderer[] {
    return [...this.attached]
  }
}
