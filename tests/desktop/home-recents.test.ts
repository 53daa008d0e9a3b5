// The home screen in the desktop window: three opened .fig files come back as recent cards with
// their thumbnails, a deleted file clicked is reported and leaves the list, and a search that
// matches nothing says so.
import { copyFileSync, mkdtempSync, realpathSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { FIXTURES_DIR, hasFixtures } from '../../web/files/fig/test-support'
import { DesktopApp } from './desktop-app'
import { windowScreenshot } from './window-screenshot'


const FILES = ['corners.fig', 'noise_and_grain.fig', 'stacks_wrap.fig']
let app: DesktopApp
let dir: string

beforeAll(async () => {
  dir = realpathSync(mkdtempSync(join(tmpdir(), 'brivel-home-')))
  if (hasFixtures) for (const name of FILES) copyFileSync(join(FIXTURES_DIR, 'fig', name), join(dir, name))
  app = await DesktopApp.launch({ cwd: dir, args: hasFixtures ? FILES : [] })
})
afterAll(async () => {
  expect((await app.stop()).code).toBe(0)
  rmSync(dir, { recursive: true, force: true })
})

const cards = `[...document.querySelectorAll('[data-testid=home-recent-item]')]`
const cardNames = () => app.eval<string[]>(`${cards}.map((card) => card.querySelector('span span').textContent)`)

test.skipIf(!hasFixtures)('three opened files are recent cards with thumbnails; a deleted one is reported and dropped; no match is said', async () => {
  await app.until(`window.zavezaDudove.getTabs().filter((tab) => !tab.isHome).length === 3`, 600)
  await app.eval(`document.querySelector('[data-test-id=tab-new]').click()`)
  await app.until(`${cards}.length === 3`)
  expect((await cardNames()).sort()).toEqual([...FILES].sort())
  await app.until(`${cards}.every((card) => card.querySelector('img[data-testid=home-thumbnail]')?.naturalWidth > 0)`, 600)
  await windowScreenshot('desktop-home-recents.png')

  rmSync(join(dir, 'corners.fig'))
  await app.eval(`${cards}.find((card) => card.textContent.includes('corners.fig')).click()`)
  await app.until(`document.querySelector('[data-testid=home-open-error][role=alert]')`)
  await app.until(`${cards}.length === 2`)
  expect((await cardNames()).sort()).toEqual(['noise_and_grain.fig', 'stacks_wrap.fig'])

  await app.eval(`(() => {
    const input = document.querySelector('input[name=file-search]')
    input.value = '  Nothing Like This '
    input.dispatchEvent(new Event('input'))
  })()`)
  await app.until(`document.querySelector('[data-testid=home-no-match]')`)
  expect(await app.eval(`document.querySelector('[data-testid=home-no-match]').textContent`)).toBe('No files match “Nothing Like This”.')
  await windowScreenshot('desktop-home-search.png')
})
