// Splits a normalised text into the segments line breaking works with: words, spaces and the special characters,
// merged and split by the punctuation, URL, number and CJK rules of browser line breaking.
import {
  CLOSING_PUNCTUATION,
  CLOSING_QUOTES,
  containsCJK,
  DASHES,
  firstCharacter,
  GLUE,

  isArabic,
  isCJKCharacter,
  isCombiningMarks,
  isCurrency,
  isNumber,
  isOnly,
  KINSOKU_LINE_START,
  lastCharacter,
  OPENING_PUNCTUATION,
  SOFT_HYPHEN,
  ZERO_WIDTH_BREAK,
} from './character-sets'
import type { EngineProfile } from './engine-profile'

export type SegmentKind = 'text' | 'space' | 'preserved-space' | 'tab' | 'hard-break' | 'glue' | 'zero-width-break' | 'soft-hyphen'

export interface Segment {
  text: string
  kind: SegmentKind
  wordLike: boolean
}

export interface SegmentOptions {
  preWrap: boolean
  keepAll: boolean
  profile: EngineProfile
}

export function normalizeWhiteSpace(text: string, preWrap: boolean): string {
  if (preWrap) return text.replace(/\r\n/g, '\n').replace(/[\r\f]/g, '\n')
  if (!/[\t\n\r\f]| {2}|^ | $/.test(text)) return text
  return text.replace(/[ \t\n\r\f]+/g, ' ').replace(/^ | $/g, '')
}

function kindOf(character: string, preWrap: boolean): SegmentKind {
  if (character === ' ') return preWrap ? 'preserved-space' : 'space'
  if (preWrap && character === '\t') return 'tab'
  if (preWrap && character === '\n') return 'hard-break'
  if (GLUE.has(character)) return 'glue'
  if (character === ZERO_WIDTH_BREAK) return 'zero-width-break'
  if (character === SOFT_HYPHEN) return 'soft-hyphen'
  return 'text'
}

const SINGLE: ReadonlySet<SegmentKind> = new Set(['tab', 'hard-break'])

let segmenter: Intl.Segmenter | undefined

function wordPieces(text: string, preWrap: boolean): Segment[] {
  segmenter ??= new Intl.Segmenter(undefined, { granularity: 'word' })
  const pieces: Segment[] = []
  for (const { segment, isWordLike } of segmenter.segment(text)) {
    let current: Segment | undefined
    for (const character of segment) {
      const kind = kindOf(character, preWrap)
      if (current && current.kind === kind && !SINGLE.has(kind)) current.text += character
      else pieces.push((current = { text: character, kind, wordLike: !!isWordLike && kind === 'text' }))
    }
  }
  return pieces
}

const isClosingOrKinsoku = (character: string) => CLOSING_PUNCTUATION.has(character) || KINSOKU_LINE_START.has(character)
const onlyClosing = (text: string) => isOnly(text, isClosingOrKinsoku)
const onlyClosingOrCurrency = (text: string) => {
  const core = text.replace(/\p{M}+/gu, '')
  return isOnly(core, (character) => CLOSING_PUNCTUATION.has(character) || isCurrency(character))
}
const endsInClosingQuote = (text: string) => CLOSING_QUOTES.has(lastCharacter(text))
const isText = (segment: Segment | undefined): segment is Segment => segment?.kind === 'text'

function mergeIntoPrevious(previous: Segment, piece: Segment, profile: EngineProfile): boolean {
  const previousCJK = containsCJK(previous.text)
  if (profile.carryCJKAfterClosingQuote && containsCJK(piece.text) && previousCJK && endsInClosingQuote(previous.text)) return true
  if (previousCJK && onlyClosing(piece.text)) return true
  if (lastCharacter(previous.text) === '၏') return true
  if (piece.wordLike && isArabic(piece.text) && isArabic(previous.text) && [':', '.', '،', '؛'].includes(lastCharacter(previous.text))) {
    previous.wordLike = true
    return true
  }
  const single = Array.from(piece.text)
  if (!piece.wordLike && single.length === 1 && piece.text !== '-' && piece.text !== '—' && isOnly(previous.text, (character) => character === piece.text)) return true
  if (!piece.wordLike && !previousCJK && (onlyClosingOrCurrency(piece.text) || (piece.text === '-' && previous.wordLike))) return true
  return false
}

function mergePunctuation(pieces: Segment[], profile: EngineProfile): Segment[] {
  const merged: Segment[] = []
  for (const piece of pieces) {
    const previous = merged.at(-1)
    if (isText(previous) && isText(piece) && mergeIntoPrevious(previous, piece, profile)) previous.text += piece.text
    else merged.push({ ...piece })
  }
  return merged
}

const isOpening = (character: string) => OPENING_PUNCTUATION.has(character)

function attachPunctuation(segments: Segment[]): Segment[] {
  const joined: Segment[] = []
  for (const segment of segments) {
    const previous = joined.at(-1)
    const punctuationOnly = isText(segment) && !segment.wordLike && isOnly(segment.text, (character) => isOpening(character) || isClosingOrKinsoku(character))
    if (punctuationOnly && isText(previous) && !containsCJK(previous.text)) previous.text += segment.text
    else joined.push(segment)
  }
  for (let i = joined.length - 2; i >= 0; i--) {
    const segment = joined[i]!
    const next = joined[i + 1]
    if (!isText(segment) || segment.wordLike || !isText(next)) continue
    const carried = isOnly(segment.text, (character) => isOpening(character) || CLOSING_QUOTES.has(character) || character === '"' || isCurrency(character)) || (segment.text === '-' && isNumber(next.text))
    if (!carried) continue
    next.text = segment.text + next.text
    joined.splice(i, 1)
  }
  return joined
}

function joinGlue(segments: Segment[]): Segment[] {
  const joined: Segment[] = []
  for (let i = 0; i < segments.length; i++) {
    const segment = segments[i]!
    const next = segments[i + 1]
    if (segment.kind !== 'glue' || !isText(next)) {
      joined.push(segment)
      continue
    }
    const previous = joined.at(-1)
    const text = segment.text + next.text
    if (isText(previous)) {
      previous.text += text
      previous.wordLike ||= next.wordLike
    } else {
      joined.push({ text, kind: 'text', wordLike: next.wordLike })
    }
    i++
  }
  return joined
}

const URL_BREAK: ReadonlySet<SegmentKind> = new Set(['space', 'preserved-space', 'tab', 'zero-width-break', 'hard-break'])
const SCHEME = /^[A-Za-z0-9+.-]+:$/

function joinUrls(segments: Segment[]): Segment[] {
  const joined: Segment[] = []
  for (let i = 0; i < segments.length; i++) {
    const segment = segments[i]!
    const next = segments[i + 1]
    const startsUrl = isText(segment) && (segment.text.startsWith('www.') || (SCHEME.test(segment.text) && !!next?.text.startsWith('//')) || /^[A-Za-z0-9+.-]+:\/\//.test(segment.text))
    if (!startsUrl) {
      joined.push(segment)
      continue
    }
    let url = segment.text
    let j = i + 1
    while (!url.includes('?') && j < segments.length && !URL_BREAK.has(segments[j]!.kind)) url += segments[j++]!.text
    joined.push({ text: url, kind: 'text', wordLike: true })
    if (url.includes('?') && (url.includes('://') || url.startsWith('www.'))) {
      let query = ''
      while (j < segments.length && !URL_BREAK.has(segments[j]!.kind)) query += segments[j++]!.text
      if (query) joined.push({ text: query, kind: 'text', wordLike: true })
    }
    i = j - 1
  }
  return joined
}

function joinNumbers(segments: Segment[]): Segment[] {
  const joined: Segment[] = []
  for (const segment of segments) {
    const previous = joined.at(-1)
    if (isText(previous) && isText(segment) && isNumber(previous.text) && isNumber(segment.text)) previous.text += segment.text
    else joined.push(segment)
  }
  return joined.flatMap((segment) => {
    if (!isText(segment) || !segment.text.includes('-')) return [segment]
    const parts = segment.text.split('-')
    if (parts.length < 2 || !parts.every((part) => isNumber(part))) return [segment]
    return parts.map((part, k) => ({ ...segment, text: k < parts.length - 1 ? `${part}-` : part }))
  })
}

const endsAbbreviation = (text: string) => ['.', ',', ':', ';'].includes(lastCharacter(text)) || isCurrency(lastCharacter(text))

function joinAbbreviations(segments: Segment[]): Segment[] {
  const joined: Segment[] = []
  for (const segment of segments) {
    const previous = joined.at(-1)
    const canAbsorb = isText(previous) && (previous.wordLike || isCurrency(lastCharacter(previous.text))) && endsAbbreviation(previous.text) && !containsCJK(previous.text)
    if (canAbsorb && isText(segment) && segment.wordLike && !containsCJK(segment.text) && endsAbbreviation(segment.text)) previous.text += segment.text
    else joined.push(segment)
  }
  return joined
}

function moveOpeningBetweenCJK(segments: Segment[]): void {
  for (let i = 0; i + 1 < segments.length; i++) {
    const [first, second] = [segments[i]!, segments[i + 1]!]
    if (!isText(first) || !isText(second) || !containsCJK(first.text) || !containsCJK(second.text)) continue
    const characters = Array.from(first.text)
    let cut = characters.length
    while (cut > 1 && isOpening(characters[cut - 1]!)) cut--
    if (cut === characters.length) continue
    first.text = characters.slice(0, cut).join('')
    second.text = characters.slice(cut).join('') + second.text
  }
}

function giveMarksToArabic(segments: Segment[]): void {
  for (let i = 0; i + 1 < segments.length; i++) {
    const [space, next] = [segments[i]!, segments[i + 1]!]
    if (space.kind !== 'space' && space.kind !== 'preserved-space') continue
    const marks = space.text.slice(1)
    if (space.text[0] !== ' ' || !marks || !isCombiningMarks(marks) || !isText(next) || !isArabic(next.text)) continue
    space.text = ' '
    next.text = marks + next.text
  }
}

function keepAll(segments: Segment[], profile: EngineProfile): Segment[] {
  const joined: Segment[] = []
  for (const segment of segments) {
    const previous = joined.at(-1)
    const last = previous ? lastCharacter(previous.text) : ''
    const breakStays = GLUE.has(last) || (profile.breakKeepAllAfterPunctuation && (isClosingOrKinsoku(last) || DASHES.has(last)))
    if (isText(previous) && isText(segment) && containsCJK(previous.text) && containsCJK(segment.text) && !breakStays) previous.text += segment.text
    else joined.push(segment)
  }
  return joined
}

/**
 * CJK text breaks between characters: each CJK grapheme starts a unit; closing and kinsoku punctuation join the unit
 * before them, an opening bracket the grapheme after it, and other graphemes stay together.
 */
export function cjkUnits(text: string, graphemes: readonly string[], profile: EngineProfile): string[] {
  const units: string[] = []
  let carryOpening = false
  for (const grapheme of graphemes) {
    const first = firstCharacter(grapheme)
    const previous = units.at(-1)
    const joinsBefore =
      previous !== undefined &&
      (isClosingOrKinsoku(first) ||
        carryOpening ||
        (!isCJKCharacter(first) && !isOpening(first) && !isCJKCharacter(lastCharacter(previous))) ||
        (profile.carryCJKAfterClosingQuote && CLOSING_QUOTES.has(lastCharacter(previous)) && isCJKCharacter(first)))
    if (joinsBefore) units[units.length - 1] += grapheme
    else units.push(grapheme)
    carryOpening = isOpening(first) && !isClosingOrKinsoku(first)
  }
  return units.length > 0 ? units : [text]
}

export function segmentText(text: string, options: SegmentOptions): Segment[] {
  let segments = mergePunctuation(wordPieces(text, options.preWrap), options.profile)
  segments = attachPunctuation(segments)
  segments = joinGlue(segments)
  segments = joinUrls(segments)
  segments = joinNumbers(segments)
  segments = joinAbbreviations(segments)
  moveOpeningBetweenCJK(segments)
  giveMarksToArabic(segments)
  if (options.keepAll) segments = keepAll(segments, options.profile)
  return segments.filter((segment) => segment.text !== '')
}

