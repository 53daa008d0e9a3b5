// Line breaking with Chromium's own canvas measurement and fonts: the engine agrees with the page's layout of the
// same paragraph, and Chinese and Japanese punctuation never starts a line.
import type { Page } from 'playwright-core'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { launchChromium, type Browser } from './chromium'
import { startDevServer } from './fonts-dev-server'

interface LineBreakingModules {
  prepare: typeof import('../../web/render/text/line-breaking/prepare-text')
  layout: typeof import('../../web/render/text/line-breaking/layout-lines')
  profile: typeof import('../../web/render/text/line-breaking/engine-profile')
}

type Window = { lineBreaking: LineBreakingModules }

let browser: Browser
let server: Awaited<ReturnType<typeof startDevServer>>
let page: Page

beforeAll(async () => {
  ;[browser, server] = await Promise.all([launchChromium(), startDevServer()])
  page = await browser.context.newPage()
  await page.route(/^https?:\/\//, (route) => {
    const url = route.request().url()
    if (url === `${server.origin}/text-test.html`) return route.fulfill({ contentType: 'text/html', body: '<!doctype html><meta charset="utf-8"><title>text</title><body></body>' })
    return url.startsWith(server.origin) ? route.continue() : route.abort()
  })
  await page.goto(`${server.origin}/text-test.html`)
  // As text: the test runner would rewrite a dynamic import written in a function.
  await page.evaluate(`(async () => {
    window.lineBreaking = {
      prepare: await import('/render/text/line-breaking/prepare-text.ts'),
      layout: await import('/render/text/line-breaking/layout-lines.ts'),
      profile: await import('/render/text/line-breaking/engine-profile.ts'),
    }
  })()`)
})
afterAll(async () => {
  await Promise.all([browser?.close(), server?.close()])
})

const FONT = '16px "DejaVu Sans"'
const PARAGRAPH = 'The quick brown fox jumps over the lazy dog, then reads https://example.com/path?q=1 and counts 1,234.56 sheep.'

test('the lines match the page laying out the same paragraph at several widths', async () => {
  const result = await page.evaluate(
    ({ font, text }) => {
      const { prepare, layout } = (window as unknown as Window).lineBreaking
      const prepared = prepare.prepareTextForLayout(text, font)
      return [120, 180, 260, 400].map((width) => {
        const ours = layout.layoutTextLines(prepared, width, 20).lines.map((line) => line.text.trim())
        const box = document.createElement('div')
        box.style.cssText = `font:${font};width:${width}px;white-space:normal;overflow-wrap:break-word;line-height:20px`
        box.textContent = text
        document.body.appendChild(box)
        const node = box.firstChild!
        const rows = new Map<number, string>()
        const range = document.createRange()
        for (let i = 0; i < text.length; i++) {
          range.setStart(node, i)
          range.setEnd(node, i + 1)
          const rect = range.getClientRects()[0]
          if (!rect) continue
          const top = Math.round(rect.top / 10)
          rows.set(top, (rows.get(top) ?? '') + text[i])
        }
        box.remove()
        return { width, ours, page: [...rows.values()].map((row) => row.trim()) }
      })
    },
    { font: FONT, text: PARAGRAPH },
  )
  for (const { width, ours, page: theirs } of result) expect(ours, `at ${width} px`).toEqual(theirs)
})

test('in Chromium the profile carries CJK after closing quotes, and kinsoku holds at every width', async () => {
  const result = await page.evaluate((font) => {
    const { prepare, layout, profile } = (window as unknown as Window).lineBreaking
    const text = '「こんにちは」。「さようなら」、世界。'
    const prepared = prepare.prepareTextForLayout(text, font)
    const starts: string[] = []
    for (let width = 16; width <= 300; width += 4) {
      for (const line of layout.layoutTextLines(prepared, width, 20).lines.slice(1)) starts.push(line.text[0] ?? '')
    }
    return { carry: profile.engineProfile().carryCJKAfterClosingQuote, starts: [...new Set(starts)] }
  }, '16px "WenQuanYi Micro Hei"')
  expect(result.carry).toBe(true)
  expect(result.starts.length).toBeGreaterThan(3)
  for (const start of result.starts) expect('」。、』').not.toContain(start)
})
