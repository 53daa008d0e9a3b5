import { expect, it } from 'vitest'
import { FRAME_PRESET_CATEGORIES, matchFramePreset, UNIQUE_FRAME_PRESETS } from './frame-presets'

it('every preset has a unique id, as in the examples', () => {
  const ids = FRAME_PRESET_CATEGORIES.flatMap((group) => group.presets.map((preset) => preset.id))
  expect(new Set(ids).size).toBe(ids.length)
  expect(ids).toEqual(expect.arrayContaining(['iphone-16-17-pro-max', 'ipad-pro-12-9', 'slide-16-9', 'apple-watch-series-10-42', 'plugin-file-cover']))
})

it.each([
  [402, 874, 'iPhone 16 & 17 Pro', 'iPhone 17'],
  [402, 874, 'Frame 1', 'iPhone 17'],
  [401, 874, 'Frame 1', null],
  [1440, 1024, 'Wireframe', 'Desktop'],
  [375, 812, 'Frame', 'iPhone 13 mini'],
])('a %i × %i frame named %j shows %j', (width, height, name, shown) => {
  expect(matchFramePreset(width, height, name)?.name ?? null).toBe(shown)
})

it('the de-duplicated list keeps the first preset of each size', () => {
  const names = UNIQUE_FRAME_PRESETS.flatMap((group) => group.presets.map((preset) => preset.name))
  expect(names).not.toContain('iPhone 16 & 17 Pro')
  expect(names).not.toContain('Wireframe')
  expect(UNIQUE_FRAME_PRESETS.map((group) => group.category)).toContain('archive')
})
