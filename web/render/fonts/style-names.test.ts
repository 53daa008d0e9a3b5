import { describe, expect, test } from 'vitest'
import { parseFontStyle, stripFamilySuffix, styleNameForWeight } from './style-names'

describe('styleNameForWeight', () => {
  test.each([
    [450, false, 'Medium'],
    [449, false, 'Regular'],
    [950, false, 'Regular'],
    [40, false, 'Regular'],
    [50, false, 'Thin'],
    [700, true, 'Bold Italic'],
    [600, false, 'SemiBold'],
  ])('%d italic=%s → %s', (weight, italic, name) => {
    expect(styleNameForWeight(weight, italic)).toBe(name)
  })
})

describe('parseFontStyle', () => {
  test.each([
    ['SemiBold Italic', 600, true],
    ['Oblique', 400, true],
    ['Book', 400, false],
    ['W950', 400, false],
    ['Heavy 800', 800, false],
    ['Extra Light', 200, false],
    ['Demi-Bold Oblique', 600, true],
    [undefined, 400, false],
    ['Wide', 400, false],
  ])('%s → %d %s', (style, weight, italic) => {
    expect(parseFontStyle(style)).toEqual({ weight, italic })
  })
})

test.each([
  ['Inter Variable', 'Inter'],
  ['Roboto Flex 12PT', 'Roboto Flex'],
  ['Source Serif 4', 'Source Serif 4'],
  ['Variable', 'Variable'],
])('stripFamilySuffix(%s) → %s', (family, stripped) => {
  expect(stripFamilySuffix(family)).toBe(stripped)
})
