// The text being edited with its caret and selection: everything about an edit that needs no laid-out paragraph.
import { caretStopAt, nextCaretStop, previousCaretStop, wordAround, wordStartAfter, wordStartBefore } from './caret-steps'

export type TextDirection = 'LTR' | 'RTL'

export class TextEditBuffer {
  /** The caret: the moving end of the selection. */
  cursor: number
  /** The fixed end of the selection; null, or equal to the cursor, means none. */
  selectionAnchor: number | null = null

  constructor(
    public text: string,
    public direction: TextDirection = 'LTR',
  ) {
    this.cursor = text.length
  }

  hasSelection(): boolean {
    return this.selectionAnchor !== null && this.selectionAnchor !== this.cursor
  }

  selectionRange(): [number, number] | null {
    if (!this.hasSelection()) return null
    const anchor = this.selectionAnchor as number
    return [Math.min(anchor, this.cursor), Math.max(anchor, this.cursor)]
  }

  selectedText(): string {
    const range = this.selectionRange()
    return range ? this.text.slice(range[0], range[1]) : ''
  }

  select(anchor: number, cursor: number): void {
    this.selectionAnchor = caretStopAt(this.text, anchor)
    this.cursor = caretStopAt(this.text, cursor)
  }

  selectAll(): void {
    this.select(0, this.text.length)
  }

  selectWord(index: number): void {
    const [start, end] = wordAround(this.text, index)
    this.select(start, end)
  }

  /** With `extend` a selection begins at the old caret (or keeps its anchor); without, it ends. */
  placeCursor(index: number, extend = false): void {
    this.prepare(extend)
    this.cursor = caretStopAt(this.text, index)
  }

  /** What a single deletion removes: the selection, else one cluster before (or after) the caret. */
  deletionRange(forward: boolean): [number, number] | null {
    const selected = this.selectionRange()
    if (selected) return selected
    if (forward) return this.cursor < this.text.length ? [this.cursor, nextCaretStop(this.text, this.cursor)] : null
    return this.cursor > 0 ? [previousCaretStop(this.text, this.cursor), this.cursor] : null
  }

  /** Replaces the selection (or the empty range at the caret); the caret follows the inserted text. */
  insert(inserted: string): void {
    const [start, end] = this.selectionRange() ?? [this.cursor, this.cursor]
    this.text = this.text.slice(0, start) + inserted + this.text.slice(end)
    this.cursor = start + inserted.length
    this.selectionAnchor = null
  }

  remove(forward: boolean): void {
    const range = this.deletionRange(forward)
    if (!range) return
    this.text = this.text.slice(0, range[0]) + this.text.slice(range[1])
    this.cursor = range[0]
    this.selectionAnchor = null
  }

  /** Visual steps: left goes back in left-to-right text and forward in right-to-left text. */
  moveLeft(extend = false): void {
    this.step(this.direction === 'LTR' ? -1 : 1, extend, 'start')
  }

  moveRight(extend = false): void {
    this.step(this.direction === 'LTR' ? 1 : -1, extend, 'end')
  }

  moveWordLeft(extend = false): void {
    this.prepare(extend)
    this.cursor = wordStartBefore(this.text, this.cursor)
  }

  moveWordRight(extend = false): void {
    this.prepare(extend)
    this.cursor = wordStartAfter(this.text, this.cursor)
  }

  prepare(extend: boolean): void {
    if (extend) this.selectionAnchor ??= this.cursor
    else this.selectionAnchor = null
  }

  private step(delta: -1 | 1, extend: boolean, collapseTo: 'start' | 'end'): void {
    const range = this.selectionRange()
    if (!extend && range) {
      this.cursor = collapseTo === 'start' ? range[0] : range[1]
      this.selectionAnchor = null
      return
    }
    this.prepare(extend)
    this.cursor = delta < 0 ? previousCaretStop(this.text, this.cursor) : nextCaretStop(this.text, this.cursor)
  }
}
