// Downloads the page starts land in the user's download folder under a free name, and the page is
// told when each one has really been written.
import { mkdirSync, mkdtempSync, readFileSync, realpathSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'

let dir: string
let downloads: string
let app: DesktopApp

beforeAll(async () => {
  dir = realpathSync(mkdtempSync(join(tmpdir(), 'brivel-downloads-')))
  downloads = join(dir, 'Downloads here')
  mkdirSync(join(dir, 'config'))
  writeFileSync(join(dir, 'config/user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${downloads}"\n`)
  app = await DesktopApp.launch({ env: { XDG_CONFIG_HOME: join(dir, 'config') } })
})
afterAll(async () => {
  expect((await app.stop()).code).toBe(0)
  rmSync(dir, { recursive: true, force: true })
})

/** Clicks a download link for a blob of `text` named `name` and answers the host's report for it. */
function download(text: string, name: string): Promise<{ uri: string; ok: boolean; path?: string }> {
  return app.eval(`new Promise((done) => {
    const url = URL.createObjectURL(new Blob([${JSON.stringify(text)}], { type: 'application/octet-stream' }))
    const stop = window.__BRIVEL_HOST__.listen('download-finished', (report) => {
      if (report.uri !== url) return
      stop()
      done(report)
    })
    const link = Object.assign(document.createElement('a'), { href: url, download: ${JSON.stringify(name)} })
    document.body.appendChild(link)
    link.click()
    link.remove()
  })`)
}

test('a download is written to the download folder and reported finished; a taken name gets a number', async () => {
  const first = await download('first', 'Logo@2x.png')
  expect(first).toMatchObject({ ok: true, path: join(downloads, 'Logo@2x.png'), uri: expect.stringMatching(/^blob:app:\/\/localhost\//) })
  expect(readFileSync(join(downloads, 'Logo@2x.png'), 'utf8')).toBe('first')
  const second = await download('second', 'Logo@2x.png')
  expect(second).toMatchObject({ ok: true, path: join(downloads, 'Logo@2x (2).png') })
  expect(readFileSync(join(downloads, 'Logo@2x.png'), 'utf8')).toBe('first')
})

test('a name that tries to leave the folder stays in it', async () => {
  const report = await download('x', '../../escape.fig')
  expect(report).toMatchObject({ ok: true, path: join(downloads, 'escape.fig') })
})
