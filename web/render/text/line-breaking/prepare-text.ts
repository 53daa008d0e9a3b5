// Prepares a text once for a CSS font: segments, their widths and line-end advances, break opportunities inside
// long words, chunks between hard breaks and bidirectional levels. Layout at any width reuses the result.
import { containsCJK } from './character-sets'
import { bidiLevels } from './bidi-levels'
import { engineProfile, type EngineProfile } from './engine-profile'
import { emojiCorrection, isEmojiGrapheme, measureWidth } from './measure-context'
import { cjkUnits, normalizeWhiteSpace, segmentText, type Segment, type SegmentKind } from './segment-text'

export interface PrepareOptions {
  whiteSpace?: 'normal' | 'pre-wrap'
  wordBreak?: 'normal' | 'keep-all'
  letterSpacing?: number
}

export interface TextChunk {
  startSegmentIndex: number
  endSegmentIndex: number
  consumedEndSegmentIndex: number
}

export interface PreparedText {
  segments: string[]
  kinds: SegmentKind[]
  widths: number[]
  lineEndFitAdvances: number[]
  lineEndPaintAdvances: number[]
  /** Per segment: the advance of each grapheme, for breaking inside a word wider than a line. */
  breakableFitAdvances: (number[] | null)[]
  spacingGraphemeCounts: number[]
  chunks: TextChunk[]
  simpleLineWalkFastPath: boolean
  segLevels: Uint8Array | null
  letterSpacing: number
  discretionaryHyphenWidth: number
  tabStopAdvance: number
  /** The graphemes of each segment. */
  graphemes: string[][]
}

let graphemeSegmenter: Intl.Segmenter | undefined

function graphemesOf(text: string): string[] {
  graphemeSegmenter ??= new Intl.Segmenter(undefined, { granularity: 'grapheme' })
  return Array.from(graphemeSegmenter.segment(text), (entry) => entry.segment)
}

function splitCJK(segments: Segment[], keepAll: boolean, profile: EngineProfile): Segment[] {
  if (keepAll) return segments
  return segments.flatMap((segment) => {
    if (segment.kind !== 'text' || !containsCJK(segment.text)) return [segment]
    return cjkUnits(segment.text, graphemesOf(segment.text), profile).map((text) => ({ ...segment, text }))
  })
}

const NUMERIC = /^[\p{Nd}.,:/+×–—-]+$/u

function graphemeAdvances(graphemes: string[], font: string, letterSpacing: number, profile: EngineProfile, text: string): number[] {
  const numeric = NUMERIC.test(text)
  if (letterSpacing !== 0 || profile.preferPrefixWidthsForBreakableRuns) {
    let previous = 0
    let prefix = ''
    return graphemes.map((grapheme) => {
      prefix += grapheme
      const width = measureWidth(prefix, font)
      const advance = width - previous
      previous = width
      return advance + letterSpacing
    })
  }
  if (numeric || graphemes.length > 96) {
    return graphemes.map((grapheme, k) => (k === 0 ? measureWidth(grapheme, font) : measureWidth(graphemes[k - 1]! + grapheme, font) - measureWidth(graphemes[k - 1]!, font)))
  }
  return graphemes.map((grapheme) => measureWidth(grapheme, font))
}

export function prepareTextForLayout(text: string, font: string, options: PrepareOptions = {}): PreparedText {
  const preWrap = options.whiteSpace === 'pre-wrap'
  const keepAll = options.wordBreak === 'keep-all'
  const letterSpacing = Number.isFinite(options.letterSpacing) ? options.letterSpacing! : 0
  const profile = engineProfile()
  const normal = normalizeWhiteSpace(typeof text === 'string' ? text : '', preWrap)
  const segments = normal === '' ? [] : splitCJK(segmentText(normal, { preWrap, keepAll, profile }), keepAll, profile)

  const hyphenWidth = measureWidth('-', font) + 2 * letterSpacing
  const tabStopAdvance = 8 * measureWidth(' ', font)
  const correction = segments.some((segment) => isEmojiGrapheme(segment.text)) ? emojiCorrection(font) : 0
  const prepared: PreparedText = {
    segments: [],
    kinds: [],
    widths: [],
    lineEndFitAdvances: [],
    lineEndPaintAdvances: [],
    breakableFitAdvances: [],
    spacingGraphemeCounts: [],
    chunks: [],
    simpleLineWalkFastPath: false,
    segLevels: null,
    letterSpacing,
    discretionaryHyphenWidth: hyphenWidth,
    tabStopAdvance,
    graphemes: [],
  }
  for (const segment of segments) {
    const graphemes = graphemesOf(segment.text)
    let width = 0
    let fit = 0
    let paint = 0
    if (segment.kind === 'soft-hyphen') {
      fit = paint = hyphenWidth
    } else if (segment.kind !== 'tab' && segment.kind !== 'hard-break' && segment.kind !== 'zero-width-break') {
      const emoji = correction > 0 ? graphemes.filter(isEmojiGrapheme).length * correction : 0
      width = measureWidth(segment.text, font) - emoji + letterSpacing * Math.max(0, graphemes.length - 1)
      fit = segment.kind === 'space' ? 0 : width + letterSpacing
      paint = segment.kind === 'space' ? 0 : width + letterSpacing
    }
    // CJK units are the smallest pieces kinsoku allows: breaking inside one would start a line with its punctuation.
    const breakable = segment.kind === 'text' && segment.wordLike && graphemes.length > 1 && !containsCJK(segment.text)
    prepared.segments.push(segment.text)
    prepared.kinds.push(segment.kind)
    prepared.widths.push(width)
    prepared.lineEndFitAdvances.push(segment.kind === 'preserved-space' ? 0 : fit)
    prepared.lineEndPaintAdvances.push(paint)
    prepared.breakableFitAdvances.push(breakable ? graphemeAdvances(graphemes, font, letterSpacing, profile, segment.text) : null)
    prepared.spacingGraphemeCounts.push(graphemes.length)
    prepared.graphemes.push(graphemes)
  }
  let start = 0
  prepared.kinds.forEach((kind, i) => {
    if (kind !== 'hard-break') return
    prepared.chunks.push({ startSegmentIndex: start, endSegmentIndex: i, consumedEndSegmentIndex: i + 1 })
    start = i + 1
  })
  if (start < prepared.kinds.length || prepared.chunks.length === 0) prepared.chunks.push({ startSegmentIndex: start, endSegmentIndex: prepared.kinds.length, consumedEndSegmentIndex: prepared.kinds.length })
  prepared.simpleLineWalkFastPath = prepared.chunks.length === 1 && letterSpacing === 0 && prepared.kinds.every((kind) => kind === 'text' || kind === 'space' || kind === 'zero-width-break')
  const levels = bidiLevels(normal)
  if (levels) {
    let at = 0
    prepared.segLevels = Uint8Array.from(prepared.segments, (segment) => {
      const level = levels[at] ?? 0
      at += segment.length
      return level
    })
  }
  return prepared
}
