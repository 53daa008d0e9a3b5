// Shaped paragraphs of text nodes, kept across frames. A page's picture is recorded again after every
// edit anywhere on it, and shaping each of its texts again was most of that recording. An entry serves
// while its node record and what it was shaped with (colour, fonts, fallback families) stay the same;
// an edit of the node drops it (`delete`), as a change of fonts or document drops them all (`clear`).
import type { Paragraph } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'

/** Shaped paragraphs hold glyph runs in CanvasKit's memory: the oldest go past this many. */
const CAPACITY = 8_000

interface Entry {
  node: SceneNode
  stamp: string
  paragraph: Paragraph
}

export class TextParagraphCache {
  private readonly entries = new Map<string, Entry>()

  /** The node's paragraph as shaped under `stamp`, shaped by `shape` when there is none; the cache owns it. */
  get(node: SceneNode, stamp: string, shape: () => Paragraph): Paragraph {
    const kept = this.entries.get(node.id)
    // Another record under the same id (a text being edited draws a copy) is shaped afresh.
    if (kept && kept.node === node && kept.stamp === stamp) return kept.paragraph
    if (kept) this.delete(node.id)
    const paragraph = shape()
    this.entries.set(node.id, { node, stamp, paragraph })
    if (this.entries.size > CAPACITY) {
      const oldest = this.entries.keys().next().value as string
      this.delete(oldest)
    }
    return paragraph
  }

  delete(id: string): void {
    const kept = this.entries.get(id)
    if (!kept) return
    this.entries.delete(id)
    kept.paragraph.delete()
  }

  clear(): void {
    for (const { paragraph } of this.entries.values()) paragraph.delete()
    this.entries.clear()
  }
}
