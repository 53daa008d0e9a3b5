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
}

/** The renderers attached to an editor, in attachment order, and which one is current. */
export class CanvasRendererSet {
  private readonly attached: EditorCanvasRenderer[] = []
  current: EditorCanvasRenderer | null = null

  /** Attaching makes the renderer current; attaching it again only moves the current mark. */
  attach(renderer: EditorCanvasRenderer): void {
    if (!this.attached.includes(renderer)) this.attached.push(renderer)
    this.current = renderer
  }

  /** When the current one leaves, the first remaining one in attachment order becomes current. */
  remove(renderer: EditorCanvasRenderer): void {
    const index = this.attached.indexOf(renderer)
    if (index >= 0) this.attached.splice(index, 1)
    if (this.current === renderer) this.current = this.attached[0] ?? null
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
