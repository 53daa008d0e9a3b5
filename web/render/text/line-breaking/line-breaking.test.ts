import { beforeAll, describe, expect, test } from 'vitest'
import { BIDI_CLASS_RANGES, LATIN1_BIDI_CLASSES } from './bidi-class-table'
import { bidiClassOf, bidiLevels } from './bidi-levels'
import { engineProfileFor } from './engine-profile'
import { installFakeCanvas } from './fake-canvas'
import { layoutTextLines } from './layout-lines'
import { textLineStarts } from './node-line-starts'
import { prepareTextForLayout, type PrepareOptions } from './prepare-text'

beforeAll(installFakeCanvas)

// Every character is 5 px wide at this size, CJK 10 px.
const FONT = '10px Inter'
const lines = (text: string, width: number, options?: PrepareOptions) => layoutTextLines(prepareTextForLayout(text, FONT, options), width, 12).lines
const texts = (text: string, width: number, options?: PrepareOptions) => lines(text, width, options).map((line) => line.text)

describe('preparation', () => {
  test('normal white space collapses runs and trims the ends; pre-wrap keeps them', () => {
    expect(prepareTextForLayout(' two  words ', FONT).segments).toEqual(['two', ' ', 'words'])
    expect(prepareTextForLayout('two  words', FONT, { whiteSpace: 'pre-wrap' }).segments).toEqual(['two', '  ', 'words'])
  })

  test.each([
    ['a thousands separator and decimal point stay one number', '1,234.56 kg', ['1,234.56', ' ', 'kg']],
    ['a range of numbers splits after the hyphen', '10-20', ['10-', '20']],
    ['closing punctuation stays with its word', 'Hello, world!', ['Hello,', ' ', 'world!']],
    ['quotes hold on to the quoted word', 'say "hi" now', ['say', ' ', '"hi"', ' ', 'now']],
    ['a run of dots is one piece', 'wait.... go', ['wait....', ' ', 'go']],
    ['a URL with a query is its path and its query', 'see https://example.com/a?b=c&d=e now', ['see', ' ', 'https://example.com/a?', 'b=c&d=e', ' ', 'now']],
  ])('%s', (_name, text, segments) => {
    expect(prepareTextForLayout(text, FONT).segments).toEqual(segments)
  })

  test('a no-break space glues its neighbours into one segment', () => {
    expect(prepareTextForLayout('10\u00a0km away', FONT).segments).toEqual(['10\u00a0km', ' ', 'away'])
  })

  test('a line feed in pre-wrap makes two chunks; two in a row make an empty line between', () => {
    expect(prepareTextForLayout('one\ntwo', FONT, { whiteSpace: 'pre-wrap' }).chunks).toHaveLength(2)
    expect(texts('one\n\ntwo', 500, { whiteSpace: 'pre-wrap' })).toEqual(['one', '', 'two'])
  })

  test('right-to-left text gets levels per segment; left-to-right text none', () => {
    expect(prepareTextForLayout('plain text', FONT).segLevels).toBeNull()
    const prepared = prepareTextForLayout('abc שלום 12', FONT)
    // The space between Hebrew and a number lies between two right-to-left types.
    expect([...prepared.segLevels!]).toEqual([0, 0, 1, 1, 2])
  })
})

describe('line breaking', () => {
  test('a trailing space does not count in the line width', () => {
    const [first, second] = lines('aaaa bbbb', 22)
    expect(first).toMatchObject({ text: 'aaaa ', width: 20 })
    expect(second).toMatchObject({ text: 'bbbb', width: 20 })
  })

  test('kinsoku: closing brackets and full stops never begin a line', () => {
    const text = '「こんにちは」。「さようなら」。'
    for (let width = 10; width <= 120; width += 5) {
      for (const line of texts(text, width).slice(1)) {
        expect(line[0], `at width ${width}: ${line}`).not.toMatch(/[」。]/)
      }
      for (const line of texts(text, width)) expect(line.at(-1), `at width ${width}`).not.toBe('「')
    }
  })

  test('CJK text breaks between characters', () => {
    expect(texts('你好世界', 20)).toEqual(['你好', '世界'])
  })

  test('keep-all keeps CJK words together but breaks after punctuation', () => {
    expect(texts('你好，世界', 35, { wordBreak: 'keep-all' })).toEqual(['你好，', '世界'])
  })

  test('a URL stays on one line unless it is wider than the line, then it breaks between characters', () => {
    const url = 'https://a.io/x?q=1'
    expect(texts(`go ${url}`, 200)).toEqual([`go ${url}`])
    const broken = texts(url, 40)
    expect(broken.join('')).toBe(url)
    expect(broken.length).toBeGreaterThan(2)
    expect(broken[0]).toBe('https://')
  })

  test('a word wider than the line breaks between graphemes, as many as fit', () => {
    expect(texts('abcdefghij', 20)).toEqual(['abcd', 'efgh', 'ij'])
    expect(texts('abc', 1)).toEqual(['a', 'b', 'c'])
  })

  test('a soft hyphen taken as the break shows a hyphen and counts its width', () => {
    const [first, second] = lines('extra\u00adordinary', 40)
    expect(first).toMatchObject({ text: 'extra-', width: 30 })
    expect(second!.text).toBe('ordinary')
    expect(texts('extra\u00adordinary', 200)).toEqual(['extraordinary'])
  })

  test('letter spacing follows every grapheme, the last of a line included', () => {
    expect(lines('ab cd', 100, { letterSpacing: 2 })[0]!.width).toBe(5 * 5 + 5 * 2)
    expect(texts('ab cd', 28, { letterSpacing: 2 })).toEqual(['ab ', 'cd'])
  })

  test('tabs advance to the next stop of eight spaces', () => {
    expect(lines('a\tb', 500, { whiteSpace: 'pre-wrap' })[0]!.width).toBe(45)
  })

  test('an empty text has no lines; height is lines times line height', () => {
    expect(layoutTextLines(prepareTextForLayout('', FONT), 100, 12)).toEqual({ lineCount: 0, height: 0, lines: [] })
    expect(layoutTextLines(prepareTextForLayout('aa bb cc', FONT), 10, 12)).toMatchObject({ lineCount: 3, height: 36 })
  })
})

test.each([
  ['no navigator', undefined, { lineFitEpsilon: 0.005, carryCJKAfterClosingQuote: false, preferEarlySoftHyphenBreak: false }],
  ['Safari', { vendor: 'Apple Computer, Inc.', userAgent: 'Mozilla/5.0 (Macintosh) Version/17.0 Safari/605.1.15' }, { lineFitEpsilon: 1 / 64, breakKeepAllAfterPunctuation: false, preferPrefixWidthsForBreakableRuns: true }],
  ['Chromium', { vendor: 'Google Inc.', userAgent: 'Mozilla/5.0 (X11; Linux x86_64) Chrome/140.0 Safari/537.36' }, { carryCJKAfterClosingQuote: true, lineFitEpsilon: 0.005 }],
  ['WebKitGTK', { vendor: 'Apple Computer, Inc.', userAgent: 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.0 Safari/605.1.15' }, { lineFitEpsilon: 1 / 64 }],
])('engine profile for %s', (_name, navigator, expected) => {
  expect(engineProfileFor(navigator)).toMatchObject(expected)
})

test('the generated bidirectional class table covers Unicode with its 256 first entries and ranges', () => {
  expect(LATIN1_BIDI_CLASSES).toHaveLength(256)
  expect(BIDI_CLASS_RANGES.length % 3).toBe(0)
  expect(BIDI_CLASS_RANGES.length / 3).toBeGreaterThan(500)
  expect(BIDI_CLASS_RANGES.length / 3).toBeLessThan(2000)
  expect([0x41, 0x30, 0x20, 0x5d0, 0x627, 0x660, 0x300, 0x4e00, 0x10ffff].map(bidiClassOf)).toEqual(['L', 'EN', 'WS', 'R', 'AL', 'AN', 'NSM', 'L', 'L'])
  expect(bidiLevels('abc')).toBeUndefined()
})

test('the lines of a text node start at offsets into its own text, line feeds included', () => {
  expect(textLineStarts({ text: 'aaaa bbbb\r\ncc', fontSize: 10, fontFamily: 'Inter', width: 30, letterSpacing: 0 })).toEqual([0, 5, 11])
})
