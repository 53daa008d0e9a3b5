import { afterAll, beforeAll, expect, inject, test } from 'vitest'
import { launchChromium, type Browser } from './chromium'

let browser: Browser
const baseUrl = inject('baseUrl')

beforeAll(async () => {
  browser = await launchChromium()
})
afterAll(async () => {
  await browser.close()
})

test('the start page replaces the boot splash in a plain browser', async () => {
  const page = await browser.context.newPage()
  await page.goto(baseUrl + '/')
  await expect.poll(() => page.getByTestId('host-kind').getAttribute('data-host-kind')).toBe('browser')
  expect(await page.locator('#boot-splash').count()).toBe(0)
  await page.close()
})

test('with a host bridge, queued documents are listed in order, also after an event', async () => {
  const page = await browser.context.newPage()
  // A stand-in for the desktop host's bridge, installed before any page script runs.
  await page.addInitScript(() => {
    const queue = ['/docs/a.fig', '/docs/B.FIG']
    const listeners: ((payload: unknown) => void)[] = []
    const host = {
      async invoke(command: string) {
        if (command !== 'take_pending_open') throw `Command ${command} not found`
        return queue.splice(0).map((path) => ({ path }))
      },
      listen(event: string, handler: (payload: unknown) => void) {
        if (event === 'open-associated-files') listeners.push(handler)
        return () => {}
      },
    }
    Object.assign(window, {
      __BRIVEL_HOST__: host,
      __pushOpen(path: string) {
        queue.push(path)
        for (const handler of listeners) handler(null)
      },
    })
  })
  await page.goto(baseUrl + '/')
  const received = () => page.evaluate(() => (window as unknown as { zavezaDudove: { openWithPaths(): string[] } }).zavezaDudove.openWithPaths())
  await expect.poll(received).toEqual(['/docs/a.fig', '/docs/B.FIG'])
  await page.evaluate(() => (window as unknown as { __pushOpen(path: string): void }).__pushOpen('/docs/c d.pen'))
  await expect.poll(received).toEqual(['/docs/a.fig', '/docs/B.FIG', '/docs/c d.pen'])
  await page.close()
})
