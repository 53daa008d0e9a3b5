import { expect, test } from 'vitest'
import { runToExit } from './desktop-app'

test('without a display the program says so and exits with 101', async () => {
  const exit = await runToExit({ env: { DISPLAY: undefined, WAYLAND_DISPLAY: undefined } })
  expect(exit.code).toBe(101)
  expect(exit.stderr).toContain('cannot open a display')
})
