// `make bench`: dragging one node across a 10,000-node page through the real canvas host in Chromium
// (software WebGL); the median and worst drag frames are printed as ratios to the same page's idle frame.
import { fileURLToPath } from 'node:url'
import { bench, describe } from 'vitest'
import { launchChromium } from './chromium'
import { startDevServer } from './fonts-dev-server'

const PAGE_MODULE = fileURLToPath(new URL('./canvas-interaction-bench/drag-page.ts', import.meta.url))
const [browser, server] = await Promise.all([launchChromium(), startDevServer()])

try {
  const tab = await browser.context.newPage()
  // The dev server compiles the app's modules on first request.
  await tab.goto(`${server.origin}/index.html`, { waitUntil: 'domcontentloaded', timeout: 180_000 })
  await tab.evaluate('document.body.replaceChildren()')
  // As text: the test runner would rewrite a dynamic import written in a function.
  const { dragMedian, dragWorst, gesture, idle } = (await tab.evaluate(`import('/@fs${PAGE_MODULE}').then((m) => m.measure())`)) as Record<'dragMedian' | 'dragWorst' | 'gesture' | 'idle', number>
  console.log(
    `dragging one node across the 10,000-node page: median frame ${(dragMedian / idle).toFixed(2)}×, worst ${(dragWorst / idle).toFixed(2)}× the idle frame ` +
      `(${dragMedian.toFixed(2)} ms and ${dragWorst.toFixed(2)} ms against ${idle.toFixed(2)} ms; the gesture's own work ${gesture.toFixed(2)} ms a frame)`,
  )
  await tab.close()
} finally {
  await Promise.all([browser.close(), server.close()])
}

describe('dragging on the canvas in Chromium', () => {
  bench('figures printed above', () => {}, { iterations: 1 })
})
