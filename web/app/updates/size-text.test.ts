import { expect, test } from 'vitest'
import { downloadSizeText, formatTransferSize } from './size-text'

test.each([
  [0, '0 B'],
  [1023, '1023 B'],
  [1024, '1.0 KiB'],
  [1536, '1.5 KiB'],
  [3_145_728, '3.0 MiB'],
])('%d bytes read %j', (bytes, text) => {
  expect(formatTransferSize(bytes)).toBe(text)
})

test('the size text appears only with a reported total', () => {
  expect(downloadSizeText(1536, 3_145_728)).toBe(' (1.5 KiB of 3.0 MiB)')
  expect(downloadSizeText(1536, undefined)).toBe('')
})
