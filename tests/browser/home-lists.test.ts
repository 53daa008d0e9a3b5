// The home screen's recent list in the browser build (Home is shown with `?recent-files`): grid and
// list views remembered, search over names and paths, and Clear.
import { expect, test } from 'vitest'
import type { Page } from 'playwright-core'
import { openApp, useChromium } from './app-page'

const browser = useChromium()

const RECENTS = [
  { id: 'storage:s3-compatible:doc-9', kind: 'storage', providerId: 's3-compatible', documentId: 'doc-9', name: 'Brand book', updatedAt: '2030-03-01T10:00:00.000Z' },
  { id: 'local:/home/ana/Work/Poster.fig', kind: 'local', path: '/home/ana/Work/Poster.fig', name: 'Poster.fig', updatedAt: '2030-02-01T10:00:00.000Z' },
]

async function openHome(): Promise<Page> {
  return openApp(browser(), '/?recent-files', (page) =>
    page.addInitScript((recents) => {
      if (!sessionStorage.getItem('seeded')) {
        localStorage.setItem('brivel-design:recent-documents', recents)
        sessionStorage.setItem('seeded', '1')
      }
    }, JSON.stringify(RECENTS)),
  )
}

const recent = (page: Page) => page.getByTestId('home-recent')
const names = (page: Page) => recent(page).getByTestId('home-recent-item').allTextContents()
const search = (page: Page, query: string) => page.getByRole('searchbox', { name: 'Search files…' }).fill(query)

test('the view choice is remembered, search matches names and paths, and no match is said', async () => {
  const page = await openHome()
  await expect.poll(() => names(page)).toHaveLength(2)
  await recent(page).getByRole('button', { name: 'List view' }).click()
  expect(await page.evaluate(() => localStorage.getItem('brivel-design:home-files-view'))).toBe('list')
  await page.reload()
  await expect.poll(() => recent(page).getByRole('button', { name: 'List view' }).getAttribute('aria-pressed')).toBe('true')

  await search(page, 'WORK/poster')
  await expect.poll(async () => (await names(page)).map((text) => text.trim().slice(0, 10))).toEqual(['Poster.fig'])
  await search(page, 'doc-9')
  await expect.poll(async () => (await names(page)).map((text) => text.trim().slice(0, 10))).toEqual(['Brand book'])
  await search(page, '  Nowhere ')
  await expect.poll(() => page.getByTestId('home-no-match').textContent()).toBe('No files match “Nowhere”.')
  expect(await recent(page).count()).toBe(0)
  await page.close()
})

test('Clear empties the recent list and says how it fills again', async () => {
  const page = await openHome()
  await expect.poll(() => names(page)).toHaveLength(2)
  await recent(page).getByRole('button', { name: 'Clear' }).click()
  await recent(page).getByText('No recent files yet').waitFor()
  expect(await recent(page).getByText('Files you open in the desktop app will appear here.').count()).toBe(1)
  expect(await page.evaluate(() => localStorage.getItem('brivel-design:recent-documents'))).toBe('[]')
  expect(await recent(page).getByRole('button', { name: 'Clear' }).count()).toBe(0)
  await page.close()
})
