import { expect, test } from 'vitest'
import { initCanvasKit } from './init-canvaskit'
import { loadCanvasKit } from './load-canvaskit'

test.each([
  ['application loader', loadCanvasKit],
  ['headless loader', initCanvasKit],
])('the %s loads once and can shape paragraphs', async (_name, load) => {
  const first = load()
  expect(load()).toBe(first)
  const ck = await first
  expect(typeof ck.ParagraphBuilder.MakeFromFontProvider).toBe('function')
  const surface = ck.MakeSurface(4, 4)
  expect(surface).not.toBeNull()
  surface?.delete()
})
