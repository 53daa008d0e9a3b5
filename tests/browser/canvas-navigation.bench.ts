// `make bench`: frames of panning and zooming through the real canvas host in Chromium (software WebGL), tiled
// and retained, against bare CanvasKit draw calls of the visible shapes; printed as a ratio of median frame times.
import { fileURLToPath } from 'node:url'
import { bench, describe } from 'vitest'
import { launchChromium } from './chromium'
import { startDevServer } from './fonts-dev-server'

const PAGE_MODULE = fileURLToPath(new URL('./canvas-bench/navigation-page.ts', import.meta.url))
const [browser, server] = await Promise.all([launchChromium(), startDevServer()])

async function run(page: string, mode: string, motion: string): Promise<{ host: number; bare: number }> {
  const tab = await browser.context.newPage()
  try {
    await tab.goto(`${server.origin}/index.html`, { waitUntil: 'domcontentloaded' })
    await tab.evaluate('document.body.replaceChildren()')
    // As text: the test runner would rewrite a dynamic import written in a function.
    return (await tab.evaluate(`import('/@fs${PAGE_MODULE}').then((m) => m.measure(${JSON.stringify(page)}, ${JSON.stringify(mode)}, ${JSON.stringify(motion)}))`)) as { host: number; bare: number }
  } finally {
    await tab.close()
  }
}

try {
  for (const page of ['squares', 'mixed'])
    for (const mode of ['tiled', 'retained'])
      for (const motion of ['pan', 'zoom']) {
        const { host, bare } = await run(page, mode, motion)
        const label = page === 'squares' ? 'the 100,000-node page' : 'the 10,000-node mixed page'
        console.log(`canvas host, ${mode}, ${motion} of ${label}: ${(host / bare).toFixed(2)}× the bare CanvasKit floor (median frame ${host.toFixed(2)} ms against ${bare.toFixed(2)} ms)`)
      }
} finally {
  await Promise.all([browser.close(), server.close()])
}

describe('canvas navigation in Chromium', () => {
  bench('figures printed above', () => {}, { iterations: 1 })
})
