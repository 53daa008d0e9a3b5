// make install under a temporary prefix: a valid launcher that takes files, and file types that
// claim our .fig documents by content while Xfig drawings, which share the extension, stay Xfig's.
import { execFileSync } from 'node:child_process'
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { binary } from './desktop-app'
import { FIXTURES_DIR, fixtureNames } from '../../web/files/fig/test-support'

const ENTRY = 'share/applications/app.brivel.design.desktop'
let prefix: string

function make(target: string) {
  execFileSync('make', ['-s', '--no-print-directory', target, `PREFIX=${prefix}`, `BINARY=${binary}`], { stdio: 'pipe' })
}

function contentType(path: string): string {
  const env = { ...process.env, XDG_DATA_HOME: join(prefix, 'empty-home'), XDG_DATA_DIRS: `${prefix}/share:/usr/share` }
  const info = execFileSync('gio', ['info', '-a', 'standard::content-type', path], { env, encoding: 'utf8' })
  return /standard::content-type: (\S+)/.exec(info)?.[1] ?? ''
}

beforeAll(() => {
  prefix = mkdtempSync(join(tmpdir(), 'brivel-install-'))
  mkdirSync(join(prefix, 'empty-home'))
  make('install-files')
})
afterAll(() => rmSync(prefix, { recursive: true, force: true }))

test('the launcher is valid and opens the files it is given', () => {
  execFileSync('desktop-file-validate', [join(prefix, ENTRY)])
  const entry = readFileSync(join(prefix, ENTRY), 'utf8')
  expect(entry).toContain(`Exec=${prefix}/bin/brivel-design %F`)
  expect(entry).toContain('MimeType=application/x-brivel-design;application/x-brivel-pen;')
  expect(existsSync(join(prefix, 'bin/brivel-design'))).toBe(true)
})

test('an Xfig drawing stays Xfig, a .pen document is ours', () => {
  writeFileSync(join(prefix, 'drawing.fig'), '#FIG 3.2  Produced by xfig version 3.2.8\nLandscape\nCenter\nInches\nLetter\n100.00\nSingle\n-2\n1200 2\n')
  expect(contentType(join(prefix, 'drawing.fig'))).toBe('image/x-xfig')
  writeFileSync(join(prefix, 'board.pen'), '{"children": []}')
  expect(contentType(join(prefix, 'board.pen'))).toBe('application/x-brivel-pen')
  writeFileSync(join(prefix, 'bare.fig'), 'fig-kiwi\x65\0\0\0')
  expect(contentType(join(prefix, 'bare.fig'))).toBe('application/x-brivel-design')
})

describe.skipIf(fixtureNames('fig', '.fig').length === 0)('real documents', () => {
  test.each(fixtureNames('fig', '.fig'))('%s is a Brivel Design document', (name) => {
    const copy = join(prefix, name)
    copyFileSync(join(FIXTURES_DIR, 'fig', name), copy)
    expect(contentType(copy)).toBe('application/x-brivel-design')
  })
})

test('make uninstall removes what make install put there', () => {
  make('uninstall')
  for (const path of ['bin/brivel-design', ENTRY, 'share/mime/packages/app.brivel.design.xml', 'share/icons/hicolor/scalable/apps/app.brivel.design.svg']) {
    expect(existsSync(join(prefix, path)), path).toBe(false)
  }
})
