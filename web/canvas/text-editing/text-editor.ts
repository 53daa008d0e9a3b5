// The canvas's text editor: the edited text with its caret and selection over the paragraph the renderer lays
// out, laid out the way the node is drawn so that the caret stands where the glyphs are.
import type { CanvasKit, LineMetrics, Paragraph } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { BLACK } from '../../model/graph/nodes/editor-constants'
import type { Rect } from '../../model/graph/nodes/basic-types'
import { nextCaretStop, previousCaretStop } from '../../model/editor/text-editing/caret-steps'
import { TextEditBuffer, type TextDirection } from '../../model/editor/text-editing/text-edit-buffer'
import type { TextEditSession, TextEditState } from '../../model/editor/text-editing/text-edit-session'
import { nodeTextDirection } from '../../render/fonts/text-operations'
import { fontManager } from '../../render/fonts/font-manager'
import { styleNameForWeight } from '../../render/fonts/style-names'
import { CanvasRenderer } from '../../render/renderer/canvas-renderer'
import { verticalOffset } from '../../render/renderer/node-text'
import { buildParagraph } from '../../render/text/paragraph'

export interface CaretRect {
  x: number
  y0: number
  y1: number
}

export interface EditingState extends TextEditState {
  cursor: number
  selectionAnchor: number | null
  paragraph: Paragraph | null
  paragraphFontGeneration: number
  textDirection: TextDirection
}

/** Half a line beyond the caret is where a vertical step aims; this is the line height without any line. */
const FALLBACK_LINE_HEIGHT = 14

export class TextEditor implements TextEditSession {
  renderer: CanvasRenderer | null = null
  paragraphNode: SceneNode | null = null
  caretVisible = true
  private buffer: TextEditBuffer | null = null
  private nodeId: string | null = null
  private paragraph: Paragraph | null = null
  private paragraphFontGeneration = -1

  constructor(readonly ck: CanvasKit) {}

  setRenderer(renderer: unknown): void {
    this.renderer = renderer instanceof CanvasRenderer ? renderer : null
  }

  get isActive(): boolean {
    return this.buffer !== null
  }

  get editedNodeId(): string | null {
    return this.nodeId
  }

  get caretIndex(): number | null {
    return this.buffer?.cursor ?? null
  }

  get state(): EditingState | null {
    const buffer = this.buffer
    if (!buffer || this.nodeId === null) return null
    // Fonts that finished loading since the last layout measure the text anew.
    if (this.renderer && this.paragraphNode && this.paragraphFontGeneration !== this.renderer.fontGeneration) this.rebuildParagraph(this.paragraphNode)
    return {
      nodeId: this.nodeId,
      text: buffer.text,
      cursor: buffer.cursor,
      selectionAnchor: buffer.selectionAnchor,
      paragraph: this.paragraph,
      paragraphFontGeneration: this.paragraphFontGeneration,
      textDirection: buffer.direction,
    }
  }

  /** The caret and selection model itself, for the edit operations. */
  get edit(): TextEditBuffer | null {
    return this.buffer
  }

  start(node: SceneNode): void {
    this.freeParagraph()
    this.nodeId = node.id
    this.buffer = new TextEditBuffer(node.text, nodeTextDirection(node) === 'RTL' ? 'RTL' : 'LTR')
    this.caretVisible = true
    this.rebuildParagraph(node)
  }

  stop(): { nodeId: string; text: string } | null {
    const result = this.buffer && this.nodeId !== null ? { nodeId: this.nodeId, text: this.buffer.text } : null
    this.freeParagraph()
    this.buffer = null
    this.nodeId = null
    this.paragraphNode = null
    return result
  }

  isFontLoaded(family: string, weight: number, italic: boolean): boolean {
    return (this.renderer?.fontManager ?? fontManager).isStyleLoaded(family, styleNameForWeight(weight, italic))
  }

  /** Lays out the edited text with the node's fields, as the renderer draws it. */
  rebuildParagraph(node: SceneNode): void {
    const buffer = this.buffer
    const renderer = this.renderer
    if (!buffer || !renderer) return
    this.freeParagraph()
    this.paragraphNode = node
    buffer.direction = nodeTextDirection(node) === 'RTL' ? 'RTL' : 'LTR'
    try {
      this.paragraph = buildParagraph(renderer, { ...node, text: buffer.text }, BLACK, { halfLeading: true })
    } catch (error) {
      console.warn('Laying out the edited text failed:', error)
    }
    this.paragraphFontGeneration = renderer.fontGeneration
  }

  /** The laid-out text's natural width and its height, rounded up as a self-sizing box takes them. */
  measuredSize(): { width: number; height: number } | null {
    const paragraph = this.paragraph
    return paragraph && { width: Math.ceil(paragraph.getLongestLine()), height: Math.ceil(paragraph.getHeight()) }
  }

  hasSelection(): boolean {
    return this.buffer?.hasSelection() ?? false
  }

  getSelectionRange(): [number, number] | null {
    return this.buffer?.selectionRange() ?? null
  }

  getSelectedText(): string {
    return this.buffer?.selectedText() ?? ''
  }

  selectAll(): void {
    this.buffer?.selectAll()
  }

  selectWord(index: number): void {
    this.buffer?.selectWord(index)
  }

  selectWordAt(x: number, y: number): void {
    const index = this.positionAt(x, y)
    if (index !== null) this.selectWord(index)
  }

  selectLine(index: number): void {
    const line = this.lineAt(index)
    if (line) this.buffer?.select(line.startIndex, line.endExcludingWhitespaces)
  }

  selectLineAt(x: number, y: number): void {
    const index = this.positionAt(x, y)
    if (index !== null) this.selectLine(index)
  }

  setCursorAt(x: number, y: number, extend = false): void {
    const index = this.positionAt(x, y)
    if (index !== null) this.buffer?.placeCursor(index, extend)
  }

  moveLeft(extend = false): void {
    this.buffer?.moveLeft(extend)
  }

  moveRight(extend = false): void {
    this.buffer?.moveRight(extend)
  }

  moveWordLeft(extend = false): void {
    this.buffer?.moveWordLeft(extend)
  }

  moveWordRight(extend = false): void {
    this.buffer?.moveWordRight(extend)
  }

  moveUp(extend = false): void {
    this.moveVertically(-1, extend)
  }

  moveDown(extend = false): void {
    this.moveVertically(1, extend)
  }

  moveToLineStart(extend = false): void {
    this.moveToLineEdge('start', extend)
  }

  moveToLineEnd(extend = false): void {
    this.moveToLineEdge('end', extend)
  }

  /** In the node's own coordinates; null without a laid-out paragraph. */
  getCaretRect(): CaretRect | null {
    const buffer = this.buffer
    const paragraph = this.paragraph
    if (!buffer || !paragraph) return null
    const offset = this.offset()
    const { text, cursor } = buffer
    const rtl = buffer.direction === 'RTL'
    const line = this.lineAt(cursor)
    // On an empty line (an empty text, or after a line break) there is no character to stand beside.
    const onEmptyLine = text.length === 0 || ((cursor === text.length || text[cursor] === '\n') && (cursor === 0 || text[cursor - 1] === '\n'))
    if (onEmptyLine) {
      if (!line) return null
      return { x: rtl ? line.left + line.width : line.left, y0: line.baseline - line.ascent + offset, y1: line.baseline + line.descent + offset }
    }
    // The caret stands at the edge of the following character that faces the preceding one.
    const atEnd = cursor >= text.length || text[cursor] === '\n'
    const range: [number, number] = atEnd ? [previousCaretStop(text, cursor), cursor] : [cursor, nextCaretStop(text, cursor)]
    const useLeft = atEnd === rtl
    const rect = paragraph.getRectsForRange(range[0], range[1], this.ck.RectHeightStyle.Max, this.ck.RectWidthStyle.Tight)[0]?.rect
    if (!rect) return null
    return { x: (useLeft ? rect[0] : rect[2]) as number, y0: (rect[1] as number) + offset, y1: (rect[3] as number) + offset }
  }

  getSelectionRects(): Rect[] {
    const range = this.getSelectionRange()
    const paragraph = this.paragraph
    if (!range || !paragraph) return []
    const offset = this.offset()
    return paragraph.getRectsForRange(range[0], range[1], this.ck.RectHeightStyle.Max, this.ck.RectWidthStyle.Tight).map(({ rect }) => ({
      x: rect[0] as number,
      y: (rect[1] as number) + offset,
      width: (rect[2] as number) - (rect[0] as number),
      height: (rect[3] as number) - (rect[1] as number),
    }))
  }

  private offset(): number {
    return this.paragraph && this.paragraphNode ? verticalOffset(this.paragraphNode, this.paragraph.getHeight()) : 0
  }

  private positionAt(x: number, y: number): number | null {
    if (!this.buffer || !this.paragraph) return null
    return this.paragraph.getGlyphPositionAtCoordinate(x, y - this.offset()).pos
  }

  /** The line holding the index; the last line for the end of the text. */
  private lineAt(index: number): LineMetrics | null {
    const lines = this.paragraph?.getLineMetrics() ?? []
    return lines.find((line) => index >= line.startIndex && index < line.endIncludingNewline) ?? (index >= (this.buffer?.text.length ?? 0) ? (lines.at(-1) ?? null) : null)
  }

  private moveVertically(direction: -1 | 1, extend: boolean): void {
    const buffer = this.buffer
    const paragraph = this.paragraph
    if (!buffer || !paragraph) return
    const caret = this.getCaretRect()
    buffer.prepare(extend)
    if (!caret) return
    const lineHeight = paragraph.getLineMetrics()[0]?.height ?? FALLBACK_LINE_HEIGHT
    const y = direction < 0 ? caret.y0 - lineHeight / 2 : caret.y1 + lineHeight / 2
    buffer.placeCursor(paragraph.getGlyphPositionAtCoordinate(caret.x, y - this.offset()).pos, extend)
  }

  private moveToLineEdge(edge: 'start' | 'end', extend: boolean): void {
    const buffer = this.buffer
    if (!buffer || !this.paragraph) return
    buffer.prepare(extend)
    const line = this.lineAt(buffer.cursor)
    if (!line) return
    const toStart = (edge === 'start') === (buffer.direction === 'LTR')
    buffer.placeCursor(toStart ? line.startIndex : line.endExcludingWhitespaces, extend)
  }

  private freeParagraph(): void {
    this.paragraph?.delete()
    this.paragraph = null
    this.paragraphFontGeneration = -1
  }
}
