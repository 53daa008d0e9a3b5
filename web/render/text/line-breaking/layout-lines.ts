// Lays prepared text out at a width: greedy line filling at segment boundaries, breaking inside a word only when it
// alone is wider than a line, with trailing spaces hanging, tab stops, letter spacing and soft hyphens.
import { engineProfile } from './engine-profile'
import type { PreparedText } from './prepare-text'
import type { SegmentKind } from './segment-text'

export interface TextPosition {
  segmentIndex: number
  graphemeIndex: number
}

export interface TextLayoutLine {
  text: string
  width: number
  start: TextPosition
  end: TextPosition
}

export interface TextLayout {
  lineCount: number
  height: number
  lines: TextLayoutLine[]
}

const NEVER_STARTS: ReadonlySet<SegmentKind> = new Set(['space', 'zero-width-break', 'soft-hyphen'])
const OPPORTUNITY: ReadonlySet<SegmentKind> = new Set(['space', 'preserved-space', 'tab', 'zero-width-break', 'soft-hyphen'])
const ENDS_WHEN_FULL: ReadonlySet<SegmentKind> = new Set(['space', 'preserved-space', 'tab', 'zero-width-break'])
const INVISIBLE: ReadonlySet<SegmentKind> = new Set(['space', 'zero-width-break', 'soft-hyphen', 'hard-break'])

interface Opportunity {
  segmentIndex: number
  width: number
  paint: number
  softHyphen: boolean
}

class LineWalker {
  private readonly limit: number
  private readonly safari = engineProfile().preferEarlySoftHyphenBreak

  constructor(
    private readonly prepared: PreparedText,
    maxWidth: number,
  ) {
    this.limit = (Number.isFinite(maxWidth) ? Math.max(0, maxWidth) : Number.MAX_VALUE) + engineProfile().lineFitEpsilon
  }

  private advance(index: number, lineWidth: number): number {
    const kind = this.prepared.kinds[index]
    if (kind === 'tab') {
      const stop = this.prepared.tabStopAdvance
      return stop > 0 ? stop - (lineWidth % stop || 0) : 0
    }
    if (kind === 'soft-hyphen' || kind === 'zero-width-break' || kind === 'hard-break') return 0
    return this.prepared.widths[index]! + this.prepared.letterSpacing
  }

  private remainder(index: number, from: number): number {
    const advances = this.prepared.breakableFitAdvances[index]
    if (!advances || from === 0) return this.advance(index, 0)
    return advances.slice(from).reduce((sum, advance) => sum + advance, 0)
  }

  private text(start: TextPosition, end: TextPosition, softHyphen: boolean): string {
    let text = ''
    for (let index = start.segmentIndex; index <= end.segmentIndex && index < this.prepared.segments.length; index++) {
      if (index === end.segmentIndex && end.graphemeIndex === 0) break
      const kind = this.prepared.kinds[index]
      if (kind === 'soft-hyphen' || kind === 'hard-break') continue
      const graphemes = this.prepared.graphemes[index]!
      const from = index === start.segmentIndex ? start.graphemeIndex : 0
      const to = index === end.segmentIndex ? end.graphemeIndex : graphemes.length
      text += from === 0 && to === graphemes.length ? this.prepared.segments[index] : graphemes.slice(from, to).join('')
    }
    return softHyphen ? `${text}-` : text
  }

  private line(start: TextPosition, end: TextPosition, width: number, softHyphen = false): TextLayoutLine {
    const hyphen = softHyphen ? this.prepared.discretionaryHyphenWidth : 0
    return { text: this.text(start, end, softHyphen), width: width + hyphen, start, end }
  }

  /** One line from `start`, which is not a skipped kind; the line ends before `chunkEnd` at the latest. */
  walk(start: TextPosition, chunkEnd: number): TextLayoutLine {
    const { prepared, limit } = this
    let index = start.segmentIndex
    const advances = prepared.breakableFitAdvances[index]
    const firstWidth = this.remainder(index, start.graphemeIndex)
    if (advances && firstWidth > limit) {
      let width = 0
      let k = start.graphemeIndex
      while (k < advances.length && (k === start.graphemeIndex || width + advances[k]! <= limit)) width += advances[k++]!
      const end = k >= advances.length ? { segmentIndex: index + 1, graphemeIndex: 0 } : { segmentIndex: index, graphemeIndex: k }
      return this.line(start, end, width)
    }
    let width = firstWidth
    let paint = INVISIBLE.has(prepared.kinds[index]!) ? 0 : width
    let opportunity: Opportunity | undefined
    if (OPPORTUNITY.has(prepared.kinds[index]!)) opportunity = { segmentIndex: index + 1, width, paint, softHyphen: prepared.kinds[index] === 'soft-hyphen' }
    index++
    while (index < chunkEnd) {
      const kind = prepared.kinds[index]!
      const inLine = this.advance(index, width)
      const fit = kind === 'tab' ? inLine : prepared.lineEndFitAdvances[index]!
      if (width + fit <= limit) {
        width += inLine
        if (!INVISIBLE.has(kind)) paint = width
        if (OPPORTUNITY.has(kind)) opportunity = { segmentIndex: index + 1, width, paint, softHyphen: kind === 'soft-hyphen' }
        index++
        continue
      }
      if (this.safari && opportunity?.softHyphen && opportunity.paint + prepared.discretionaryHyphenWidth <= limit) {
        return this.line(start, { segmentIndex: opportunity.segmentIndex, graphemeIndex: 0 }, opportunity.paint, true)
      }
      if (ENDS_WHEN_FULL.has(kind)) {
        if (kind === 'preserved-space' || kind === 'tab') paint = width + inLine
        return this.line(start, { segmentIndex: index + 1, graphemeIndex: 0 }, paint)
      }
      break
    }
    const endsAfterHyphen = index > start.segmentIndex && prepared.kinds[index - 1] === 'soft-hyphen' && index < chunkEnd
    return this.line(start, { segmentIndex: index, graphemeIndex: 0 }, paint, endsAfterHyphen)
  }
}

export function layoutTextLines(prepared: PreparedText, maxWidth: number, lineHeight: number): TextLayout {
  const walker = new LineWalker(prepared, maxWidth)
  const lines: TextLayoutLine[] = []
  for (const chunk of prepared.chunks) {
    const end = chunk.endSegmentIndex
    let position: TextPosition = { segmentIndex: chunk.startSegmentIndex, graphemeIndex: 0 }
    let produced = false
    for (;;) {
      while (position.graphemeIndex === 0 && position.segmentIndex < end && NEVER_STARTS.has(prepared.kinds[position.segmentIndex]!)) position = { segmentIndex: position.segmentIndex + 1, graphemeIndex: 0 }
      if (position.segmentIndex >= end) break
      const line = walker.walk(position, end)
      lines.push(line)
      produced = true
      position = line.end
    }
    if (!produced && (chunk.consumedEndSegmentIndex > chunk.endSegmentIndex || chunk.startSegmentIndex < end)) {
      const at = { segmentIndex: chunk.startSegmentIndex, graphemeIndex: 0 }
      lines.push({ text: '', width: 0, start: at, end: at })
    }
  }
  const height = Number.isFinite(lineHeight) ? lines.length * lineHeight : 0
  return { lineCount: lines.length, height, lines }
}
