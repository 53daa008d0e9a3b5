// The interface language: the browser's languages choose it unless the user stored a valid choice.
import { expect, test } from 'vitest'
import { openApp, useChromium } from './app-page'

const browser = useChromium()

test.each([
  { languages: ['de-AT', 'en-US'], stored: null, lang: 'de', label: 'Benachrichtigungen (F8)', error: 'Ein unerwarteter Fehler ist aufgetreten' },
  { languages: ['de-AT', 'en-US'], stored: 'ja', lang: 'ja', label: '通知 (F8)', error: '予期しないエラーが発生しました' },
  { languages: ['fr-CA'], stored: 'DE', lang: 'fr', label: 'Notifications (F8)', error: 'Une erreur inattendue s’est produite' },
  { languages: ['zh-TW'], stored: 'klingon', lang: 'en', label: 'Notifications (F8)', error: 'An unexpected error occurred' },
])('browser $languages with stored $stored shows $lang', async ({ languages, stored, lang, label, error }) => {
  const page = await openApp(browser(), '/', (page) =>
    page.addInitScript(
      ({ languages, stored }) => {
        Object.defineProperty(Navigator.prototype, 'languages', { get: () => languages })
        if (stored === null) localStorage.removeItem('brivel-design-locale')
        else localStorage.setItem('brivel-design-locale', stored)
      },
      { languages, stored },
    ),
  )
  await expect.poll(() => page.evaluate(() => document.documentElement.lang)).toBe(lang)
  const region = page.getByRole('region', { name: label })
  await expect.poll(() => region.count()).toBe(1)
  await page.evaluate(() => void Promise.reject(new Error('')))
  await expect.poll(() => region.locator('[data-toast-message]').allTextContents()).toEqual([error])
  // An invalid stored value is ignored and left where it was.
  expect(await page.evaluate(() => localStorage.getItem('brivel-design-locale'))).toBe(stored)
  await page.close()
})
