// The settings dialog in the desktop window: Ctrl+, opens it, the snapping switch drives the native
// menu's check mark and the stored preference, and the credentials line names the system store.
import { execFileSync } from 'node:child_process'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'
import { windowScreenshot } from './window-screenshot'

let app: DesktopApp

beforeAll(async () => {
  app = await DesktopApp.launch()
  const [window] = execFileSync('xdotool', ['search', '--onlyvisible', '--name', 'Brivel Design']).toString().trim().split('\n')
  execFileSync('xdotool', ['windowfocus', '--sync', window!])
})
afterAll(async () => {
  expect((await app.stop()).code).toBe(0)
})

const DIALOG = `[...document.querySelectorAll('[role=dialog]')].find((dialog) => dialog.querySelector('h2')?.textContent === 'Settings')`
const checked = async (id: string) => ((await app.invoke('native_menu_checked', { id })) as { value: boolean }).value

test('Ctrl+, opens "Settings"; turning off "Snap to pixel grid" unticks the menu item and stores the preference', async () => {
  await app.until('document.querySelector("[data-test-id=home-workspace]")')
  execFileSync('xdotool', ['key', 'ctrl+comma'])
  await app.until(`${DIALOG}`)
  expect(await app.eval(`[...${DIALOG}.querySelectorAll('nav[aria-label=Settings] button')].map((button) => button.textContent.trim())`)).toEqual([
    'General',
    'AI & agents',
    'Usage',
    'Diagnostics',
    'MCP & automation',
    'Media',
    'Cloud storage',
  ])
  expect(await app.eval(`${DIALOG}.querySelector('[data-testid=settings-credentials]').textContent`)).toBe('Credentials: system credential store')
  expect(await app.eval(`${DIALOG}.textContent.includes('Remember credentials on this browser')`)).toBe(false)

  expect(await checked('snap-pixel-grid')).toBe(true)
  await app.eval(`${DIALOG}.querySelector('[role=switch][aria-label="Snap to pixel grid"]').click()`)
  await expect.poll(() => checked('snap-pixel-grid'), { timeout: 10_000 }).toBe(false)
  expect(await checked('snap-geometry')).toBe(true)
  expect(await app.eval(`JSON.parse(localStorage.getItem('brivel-design:preferences:v1')).editing.snapping`)).toEqual({ geometry: true, objects: true, pixelGrid: false })
  await windowScreenshot('desktop-settings.png')
})
