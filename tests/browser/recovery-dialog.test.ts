// Crash recovery in the browser build: a rectangle drawn in "Untitled" is offered after a reload,
// Restore brings it back, and /demo never offers anything.
import { expect, test } from 'vitest'
import type { Page } from 'playwright-core'
import { openApp, useChromium } from './app-page'
import { inStore, nextFrames } from './canvas-interaction-helpers'

const browser = useChromium()
const SHOTS = process.env.BRIVEL_SHOTS_DIR

const canvasReady = (page: Page) =>
  expect.poll(() => page.locator('[data-test-id="canvas-element"]').getAttribute('data-ready'), { timeout: 30_000 }).toBe('1')

const rectangles = (page: Page) => inStore<number>(page, "return [...store.graph.getAllNodes()].filter((node) => node.type === 'RECTANGLE').length")

/** The number of recovery snapshots stored for this profile. */
const storedSnapshots = (page: Page) =>
  page.evaluate(
    () =>
      new Promise<number>((resolve) => {
        const request = indexedDB.open('brivel-design-recovery')
        request.onsuccess = () => {
          const db = request.result
          if (!db.objectStoreNames.contains('meta')) return resolve(0)
          const count = db.transaction('meta').objectStore('meta').count()
          count.onsuccess = () => {
            db.close()
            resolve(count.result)
          }
        }
        request.onerror = () => resolve(0)
      }),
  )

test('a rectangle in "Untitled" is offered after a reload and restored; /demo never shows the offer', async () => {
  const page = await openApp(browser())
  await canvasReady(page)
  const box = (await page.locator('[data-test-id="canvas-element"]').boundingBox())!
  await page.keyboard.press('r')
  await page.mouse.move(box.x + 200, box.y + 200)
  await page.mouse.down()
  await page.mouse.move(box.x + 320, box.y + 290, { steps: 5 })
  await page.mouse.up()
  expect(await rectangles(page)).toBe(1)
  // The snapshot is written once the document has been quiet for the recovery interval.
  await expect.poll(() => storedSnapshots(page), { timeout: 20_000 }).toBe(1)

  await page.reload()
  const offer = page.getByRole('alertdialog', { name: 'Recover unsaved work' })
  await offer.waitFor()
  expect(await offer.getByText('Brivel Design found documents from a previous session.').count()).toBe(1)
  const rows = offer.getByTestId('recovery-snapshots').locator('li')
  expect(await rows.count()).toBe(1)
  expect(await rows.first().textContent()).toMatch(/^Untitled.* · \d+(\.\d)? KB/)
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/recovery-offer.png` })
  await rows.first().getByRole('button', { name: 'Restore' }).click()
  await expect.poll(() => offer.count(), { timeout: 20_000 }).toBe(0)
  await expect.poll(() => rectangles(page)).toBe(1)
  expect(await storedSnapshots(page)).toBeGreaterThan(0)

  const demo = await openApp(browser(), '/demo')
  await canvasReady(demo)
  await nextFrames(demo)
  expect(await demo.getByRole('alertdialog', { name: 'Recover unsaved work' }).count()).toBe(0)
  await demo.close()
  await page.close()
})
