import { expect, it } from 'vitest'
import { accumulateWheel, emptyAccumulator, isApplePlatform, type WheelInput } from './wheel-accumulator'

const wheel = (fields: Partial<WheelInput>): WheelInput => ({ deltaX: 0, deltaY: 0, deltaMode: 0, ctrlKey: false, metaKey: false, shiftKey: false, sx: 30, sy: 40, ...fields })

it.each<[string, Partial<WheelInput>[], boolean, Partial<ReturnType<typeof emptyAccumulator>>]>([
  ['ten pixel events gather into one pan', Array.from({ length: 10 }, () => ({ deltaY: 10 })), false, { deltaX: 0, deltaY: -100, hasZoom: false }],
  ['a line event pans 40 pixels a line', [{ deltaY: 3, deltaMode: 1 }], false, { deltaY: -120 }],
  ['Shift turns a vertical wheel horizontal', [{ deltaY: 30, shiftKey: true }], false, { deltaX: -30, deltaY: 0 }],
  ['Ctrl zooms by 2^0.25 for −100 pixels', [{ deltaY: -100, ctrlKey: true }], false, { zoomScale: 2 ** 0.25, hasZoom: true, zoomCenterX: 30, zoomCenterY: 40 }],
  ['a pinch on an Apple platform zooms ten times as fast', [{ deltaY: -100, ctrlKey: true }], true, { zoomScale: 2 ** 2.5 }],
])('%s', (_name, events, apple, expected) => {
  const acc = emptyAccumulator()
  for (const event of events) accumulateWheel(acc, wheel(event), apple)
  for (const [key, value] of Object.entries(expected)) {
    if (typeof value === 'number') expect(acc[key as keyof typeof acc]).toBeCloseTo(value)
    else expect(acc[key as keyof typeof acc]).toBe(value)
  }
})

it.each([['MacIntel', true], ['iPad', true], ['Linux x86_64', false], ['Win32', false]])('%s is Apple: %s', (platform, apple) => {
  expect(isApplePlatform(platform)).toBe(apple)
})
