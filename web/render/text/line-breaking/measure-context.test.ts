import { expect, test } from 'vitest'
import { prepareTextForLayout } from './prepare-text'

test('without a canvas, preparing text fails with a clear message', () => {
  expect(() => prepareTextForLayout('hello', '12px Inter')).toThrow('Text measurement requires OffscreenCanvas or a DOM canvas context.')
})
