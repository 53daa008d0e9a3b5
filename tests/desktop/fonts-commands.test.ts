// The system-font commands of the real program, against the fonts Debian installs (tools/deps.sh).
import { createHash } from 'node:crypto'
import { readFileSync } from 'node:fs'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'

let app: DesktopApp

beforeAll(async () => {
  app = await DesktopApp.launch()
})
afterAll(async () => {
  expect((await app.stop()).code).toBe(0)
})

const invoke = (command: string, args: object = {}) =>
  `window.__BRIVEL_HOST__.invoke(${JSON.stringify(command)}, ${JSON.stringify(args)})
     .then((value) => ({ value }), (error) => ({ error }))`

/** Loads a font in the page and answers the SHA-256 and length of the bytes it received. */
const loadDigest = (family: string, style: string) =>
  `window.__BRIVEL_HOST__.invoke('load_system_font', ${JSON.stringify({ family, style })})
     .then(async (bytes) => ({
       length: bytes.byteLength,
       sha256: [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))].map((b) => b.toString(16).padStart(2, '0')).join(''),
     }))`

const fileDigest = (path: string) => {
  const bytes = readFileSync(path)
  return { length: bytes.byteLength, sha256: createHash('sha256').update(bytes).digest('hex') }
}

test('list_system_fonts lists the installed families with their style names, sorted by bytes', async () => {
  const { value } = await app.eval<{ value: { family: string; styles: string[] }[] }>(invoke('list_system_fonts'))
  const byFamily = new Map(value.map((entry) => [entry.family, entry.styles]))
  expect(byFamily.get('DejaVu Sans')).toEqual(expect.arrayContaining(['Regular', 'Bold', 'ExtraLight']))
  expect(byFamily.get('Noto Naskh Arabic')?.sort()).toEqual(['Bold', 'Regular'])
  const names = value.map((entry) => Buffer.from(entry.family))
  expect(names.every((name, i) => i === 0 || Buffer.compare(names[i - 1]!, name) <= 0)).toBe(true)
  const styleNames = /^(Thin|ExtraLight|Light|Regular|Medium|SemiBold|Bold|ExtraBold|Black)( Italic)?$/
  expect(value.flatMap((entry) => entry.styles).every((style) => styleNames.test(style))).toBe(true)
})

test.each([
  ['DejaVu Sans', 'Bold', '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf'],
  ['Noto Naskh Arabic', 'Regular', '/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf'],
])('load_system_font %s %s answers the bytes of the file itself', async (family, style, file) => {
  expect(await app.eval(loadDigest(family, style))).toEqual(fileDigest(file))
})

test('load_system_font answers its error texts exactly', async () => {
  expect(await app.eval(invoke('load_system_font', { family: 'No Such Family', style: 'Regular' }))).toEqual({
    error: 'Font family not found: no font found',
  })
  expect(await app.eval(invoke('load_system_font', { family: 'Noto Naskh Arabic', style: 'Black Italic' }))).toEqual({
    error: 'Font face not found: Noto Naskh Arabic Black Italic',
  })
  const missingStyle = await app.eval<{ error: string }>(invoke('load_system_font', { family: 'DejaVu Sans' }))
  expect(missingStyle.error).toMatch(/style/)
})
