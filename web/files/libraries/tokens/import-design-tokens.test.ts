import { describe, expect, it, vi } from 'vitest'
import { readCssVariableTokens, readThemeBlockTokens } from './css-variable-tokens'
import { readDesignSystemRecord, writeDesignSystemRecord, type DesignSystemRecord } from './design-system-record'
import { readDtcgTokens } from './dtcg-tokens'
import { importDesignTokens, readTokenFile, type TokenFile } from './import-design-tokens'

const row = (tokens: { type: string; name: string; value: string; group?: string }[]) => tokens.map(({ type, name, value, group }) => [type, name, value, group])

describe('token readers', () => {
  it('reads @theme blocks with the theme rule set, skipping comments and strings, first name winning', () => {
    const css = `@import "tailwindcss";
@theme {
  /* --color-ghost: #000; */
  --color-brand-500: oklch(0.6 0.2 250);
  --font-sans: "Inter", sans-serif;
  --font-family-display: "Satoshi";
  --spacing: 0.25rem;
  --radius-card: 12px;
  --text-lg: 1.125rem;
  --content: "}";
  --color-brand-500: #fff;
}
@theme inline { --shadow-card: 0 1px 2px rgb(0 0 0 / 0.1); }`
    expect(row(readThemeBlockTokens(css))).toEqual([
      ['color', 'color-brand-500', 'oklch(0.6 0.2 250)', 'color.brand'],
      ['fontFamily', 'font-family-display', '"Satoshi"', 'font.family'],
      ['spacing', 'spacing', '0.25rem', 'spacing'],
      ['radius', 'radius-card', '12px', 'radius.card'],
      ['fontSize', 'text-lg', '1.125rem', 'text.lg'],
      ['shadow', 'shadow-card', '0 1px 2px rgb(0 0 0 / 0.1)', 'shadow.card'],
    ])
  })

  it('reads CSS variables of :root and [data-theme] blocks only', () => {
    const css = `:root { --brand-primary: #3366ff; --gap-md: 16px; --z-top: 10; }
[data-theme="dark"] { --bg-surface: #111; }
.button { --button-color: red; }`
    expect(row(readCssVariableTokens(css))).toEqual([
      ['color', '--brand-primary', '#3366ff', '--brand'],
      ['spacing', '--gap-md', '16px', '--gap'],
      ['color', '--bg-surface', '#111', '--bg'],
    ])
  })

  it('reads DTCG JSON with inherited types, name hints and unknown types', () => {
    const json = JSON.stringify({
      color: { $type: 'color', brand: { $value: '#ff0000' } },
      size: { gap: { $type: 'dimension', $value: '8px' }, weird: { $type: 'cubicBezier', $value: [0, 0, 1, 1] } },
      __proto__x: { $value: 3 },
    })
    expect(row(readDtcgTokens(json))).toEqual([
      ['color', 'color.brand', '#ff0000', 'color'],
      ['spacing', 'size.gap', '8px', 'size'],
      ['unknown', 'size.weird', '[0,0,1,1]', 'size'],
      ['unknown', '__proto__x', '3', undefined],
    ])
  })

  it.each<[string, string, number]>([
    ['tailwind.config.ts', 'export default { theme: { colors: { brand: { 500: "#36f" } } } }', 1],
    ['theme.scss', ':root { --accent: #f00; }', 1],
    ['tokens.json', '{ "a": { "b": 1 } }', 0],
    ['notes.txt', ':root { --accent: #f00; }', 0],
    ['app.js', 'require("child_process").exec("x")', 0],
  ])('%s gives %s token(s)', (name, text, count) => {
    expect(readTokenFile({ name, text })).toHaveLength(count)
  })
})

describe('importing design tokens', () => {
  it('replaces the design-system record and reports imported and skipped files', async () => {
    const notify = vi.fn()
    let written: DesignSystemRecord | undefined
    const files: TokenFile[] = [
      { name: 'tailwind.config.js', text: 'module.exports = { theme: { extend: { colors: { brand: { 500: "#3366ff", 600: "#3366ff" } }, borderRadius: { lg: "8px" } } } }' },
      { name: 'readme.md', text: '# nothing' },
      { name: 'broken.json', text: '{ not json' },
    ]
    const result = await importDesignTokens({ pickFiles: async () => files, notify, writeRecord: (record) => (written = record) })
    expect(result?.imported).toEqual(['tailwind.config.js'])
    expect(result?.skipped).toEqual(['readme.md', 'broken.json'])
    expect(written).toMatchObject({
      schemaVersion: 1,
      rootPath: 'imported',
      summary: 'Imported 3 design tokens from 1 source file',
      sourceFiles: ['tailwind.config.js'],
      colors: ['#3366ff'],
      radius: ['8px'],
    })
    expect(notify.mock.calls).toEqual([
      ['info', 'Imported 3 design tokens'],
      ['warning', '2 file(s) could not be read as tokens'],
    ])
  })

  it('warns when nothing was found, stays silent on cancel, and reports a failing picker', async () => {
    const notify = vi.fn()
    vi.spyOn(console, 'error').mockImplementation(() => {})
    expect(await importDesignTokens({ pickFiles: async () => [{ name: 'a.css', text: '.x{}' }], notify })).toBeNull()
    expect(await importDesignTokens({ pickFiles: async () => null, notify })).toBeNull()
    expect(await importDesignTokens({ pickFiles: async () => Promise.reject(new Error('denied')), notify })).toBeNull()
    expect(notify.mock.calls).toEqual([
      ['warning', 'No tokens found'],
      ['error', 'Token import failed'],
    ])
  })

  it('reads back a stored record only when it validates', () => {
    const store = new Map<string, string>()
    vi.stubGlobal('localStorage', { getItem: (key: string) => store.get(key) ?? null, setItem: (key: string, value: string) => store.set(key, value) })
    const record: DesignSystemRecord = { schemaVersion: 1, rootPath: 'imported', summary: 's', extractedAt: 't', sourceFiles: [], colors: ['#fff'], fonts: [], spacing: [], radius: [], shadows: [], tokens: [{ schemaVersion: 1, type: 'color', name: 'a', value: '#fff', origin: 'css-vars' }] }
    writeDesignSystemRecord(record)
    expect(readDesignSystemRecord()).toEqual(record)
    store.set('brivel-design:design-system', JSON.stringify({ ...record, schemaVersion: undefined }))
    expect(readDesignSystemRecord()).toEqual(record)
    store.set('brivel-design:design-system', JSON.stringify({ ...record, tokens: [{ type: 'color', name: '', value: '#fff', origin: 'css-vars' }] }))
    expect(readDesignSystemRecord()).toBeNull()
    vi.unstubAllGlobals()
  })
})
