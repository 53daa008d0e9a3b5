import { afterAll, beforeAll, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'

let app: DesktopApp

beforeAll(async () => {
  app = await DesktopApp.launch()
})
afterAll(async () => {
  expect((await app.stop()).code).toBe(0)
})

test('the desktop page boots with URL switches and never registers the offline worker', async () => {
  await app.eval(`location.assign('/?renderer=tiled&no-chrome')`)
  await app.until(`location.search === '?renderer=tiled&no-chrome' && document.querySelector('[data-testid=host-kind]')`)
  expect(await app.eval('document.querySelector("[data-testid=host-kind]").dataset.hostKind')).toBe('desktop')
  // The browser build registers its worker at boot without waiting for load; give it time to have done so.
  await new Promise((wake) => setTimeout(wake, 1500))
  expect(await app.eval('navigator.serviceWorker ? navigator.serviceWorker.getRegistrations().then((all) => all.length) : 0')).toBe(0)
  expect(await app.eval('navigator.serviceWorker ? navigator.serviceWorker.controller === null : true')).toBe(true)
})
