import { describe, expect, test } from 'vitest'
import { canRequestLocalFontAccess, downloadedCacheText, fallbackPackComplete } from './font-settings-summary'

const sized = ({ count, size }: { count: number; size: string }) => `${count} fonts · ${size} MB`

describe('downloaded cache line', () => {
  test.each([
    { count: 0, byteLength: 0, shown: '0 MB' },
    { count: 3, byteLength: 1024 * 1024, shown: '3 fonts · 1.0 MB' },
    { count: 1, byteLength: 1_572_864, shown: '1 fonts · 1.5 MB' },
    { count: 2, byteLength: 20_000, shown: '2 fonts · 0.0 MB' },
    { count: 12, byteLength: 123.456 * 1024 * 1024, shown: '12 fonts · 123.5 MB' },
  ])('$count fonts of $byteLength bytes read "$shown"', ({ count, byteLength, shown }) => {
    expect(downloadedCacheText({ count, byteLength, updatedAt: null }, sized, '0 MB')).toBe(shown)
  })
})

test('access can be asked for before a first answer and after a refusal only', () => {
  expect((['prompt', 'denied', 'granted', 'unsupported'] as const).filter(canRequestLocalFontAccess)).toEqual(['prompt', 'denied'])
})

test.each([
  { result: new Map([['cjk', ['Noto Sans SC']], ['arabic', ['Noto Naskh Arabic']]]), complete: true },
  { result: new Map([['cjk', ['Noto Sans SC']], ['arabic', []]]), complete: false },
  { result: new Map<string, string[]>(), complete: false },
])('a fallback pack is downloaded only when every script found a family (%#)', ({ result, complete }) => {
  expect(fallbackPackComplete(result)).toBe(complete)
})
