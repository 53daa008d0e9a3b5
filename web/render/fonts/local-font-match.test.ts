import { expect, test } from 'vitest'
import { findMatchingLocalFont, type LocalFontRecord } from './local-font-match'
import { isVariableFont } from './variable-font'

const font = (family: string, style: string): LocalFontRecord => ({
  family,
  style,
  fullName: `${family} ${style}`,
  postscriptName: `${family}-${style}`.replace(/\s/g, ''),
})
const fonts = [font('Inter', 'Italic'), font('Inter', 'Bold'), font('Inter', 'Regular'), font('Roboto', 'Medium Italic')]

test.each([
  ['Inter', 'Bold', 'Inter Bold'],
  ['Inter', '700', 'Inter Bold'],
  ['Inter Variable', 'Regular', 'Inter Regular'],
  ['Inter', undefined, 'Inter Bold'],
  ['Roboto', undefined, 'Roboto Medium Italic'],
  ['Inter', 'Black', undefined],
  ['Roboto', 'Medium Oblique', 'Roboto Medium Italic'],
  ['Missing', 'Regular', undefined],
])('%s %s → %s', (family, style, fullName) => {
  expect(findMatchingLocalFont(fonts, family, style)?.fullName).toBe(fullName)
})

function sfnt(tags: string[], declaredCount = tags.length): Uint8Array {
  const bytes = new Uint8Array(12 + tags.length * 16)
  new DataView(bytes.buffer).setUint16(4, declaredCount)
  tags.forEach((tag, i) => bytes.set([...tag].map((c) => c.charCodeAt(0)), 12 + i * 16))
  return bytes
}

test.each([
  [sfnt(['cmap', 'fvar', 'glyf']), true],
  [sfnt(['cmap', 'glyf']), false],
  [sfnt(['cmap'], 500), false],
  [new Uint8Array(8), false],
])('isVariableFont case %#', (bytes, variable) => {
  expect(isVariableFont(bytes)).toBe(variable)
})
