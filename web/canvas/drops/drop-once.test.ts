import { expect, it } from 'vitest'
import { createDropOnce } from './drop-once'

it('lets the same files through once per drop, and again in a later drop', () => {
  let now = 0
  const firstArrival = createDropOnce(() => now)
  const photo = { name: 'photo.png', size: 10 }
  const other = { name: 'other.png', size: 10 }
  expect(firstArrival([photo, other])).toBe(true)
  now = 200
  expect(firstArrival([other, photo])).toBe(false)
  expect(firstArrival([photo])).toBe(true)
  now = 10_000
  expect(firstArrival([photo])).toBe(true)
})
