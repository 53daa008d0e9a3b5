// Single-line label paragraphs in the interface face, ended with an ellipsis when too wide; the most recently
// used 512 are kept, and all of them are dropped when the fonts change.
import type { CanvasKit, Paragraph, TypefaceFontProvider } from 'canvaskit-wasm'
import type { Color } from '../../model/graph/nodes/basic-types'
import { DEFAULT_FONT_FAMILY } from '../../model/graph/nodes/editor-constants'

const CAPACITY = 512

export class LabelParagraphCache {
  private readonly entries = new Map<string, Paragraph>()
  private generation = -1

  /** The cached paragraph, owned by the cache; null without a font provider. */
  get(ck: CanvasKit, provider: TypefaceFontProvider | null, fontGeneration: number, text: string, size: number, maxWidth: number, color: Omit<Color, 'a'>): Paragraph | null {
    if (!provider) return null
    if (fontGeneration !== this.generation) {
      this.clear()
      this.generation = fontGeneration
    }
    const width = Math.max(1, maxWidth)
    const key = `${size}|${width}|${color.r},${color.g},${color.b}|${text}`
    const hit = this.entries.get(key)
    if (hit) {
      this.entries.delete(key)
      this.entries.set(key, hit)
      return hit
    }
    const style = new ck.ParagraphStyle({
      textStyle: { fontFamilies: [DEFAULT_FONT_FAMILY], fontSize: size, color: ck.Color4f(color.r, color.g, color.b, 1) },
      maxLines: 1,
      ellipsis: '…',
    })
    const builder = ck.ParagraphBuilder.MakeFromFontProvider(style, provider)
    builder.addText(text)
    const paragraph = builder.build()
    builder.delete()
    paragraph.layout(width)
    this.entries.set(key, paragraph)
    if (this.entries.size > CAPACITY) {
      const [oldest, dropped] = this.entries.entries().next().value as [string, Paragraph]
      this.entries.delete(oldest)
      dropped.delete()
    }
    return paragraph
  }

  get size(): number {
    return this.entries.size
  }

  clear(): void {
    for (const paragraph of this.entries.values()) paragraph.delete()
    this.entries.clear()
  }
}
