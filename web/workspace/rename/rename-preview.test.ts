import { afterEach, beforeEach, expect, test, vi } from 'vitest'
import { effectScope, nextTick, ref } from 'vue'
import type { RenameRule } from '../../model/editor/operations/rename-pattern'
import { RENAME_PREVIEW_DELAY_MS, useRenamePreview } from './rename-preview'

beforeEach(() => void vi.useFakeTimers())
afterEach(() => void vi.useRealTimers())

test('a burst of typing runs the preview once, with the last rule', async () => {
  const scope = effectScope()
  const rule = ref<RenameRule>({ match: '', replacement: '' })
  const preview = vi.fn((next: RenameRule) => ({ names: new Map([['1', next.replacement]]), error: null }))
  const result = scope.run(() => useRenamePreview(preview, () => rule.value))!
  await vi.advanceTimersByTimeAsync(RENAME_PREVIEW_DELAY_MS)
  preview.mockClear()
  for (const text of ['(a', '(a+', '(a+)', '(a+)+', '(a+)+$']) {
    rule.value = { match: text, replacement: 'x' }
    await nextTick()
    await vi.advanceTimersByTimeAsync(RENAME_PREVIEW_DELAY_MS / 3)
  }
  expect(preview).not.toHaveBeenCalled()
  await vi.advanceTimersByTimeAsync(RENAME_PREVIEW_DELAY_MS)
  expect(preview).toHaveBeenCalledTimes(1)
  expect(preview).toHaveBeenCalledWith({ match: '(a+)+$', replacement: 'x' })
  expect(result.value?.names.get('1')).toBe('x')
  scope.stop()
})
