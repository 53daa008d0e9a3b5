import { rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { bench, describe } from 'vitest'
import { reportRatioAsync } from '../../model/graph/bench/measure'
import { testTabs } from '../../model/editor/tabs/tabs-test-support'
import { testStore } from '../../model/editor/store/store-test-support'
import { headlessEditor } from '../../model/editor/test-support'
import type { FileSessions } from '../../model/editor/services/file-sessions'
import { layoutAdapter } from '../../render/layout/layout-adapter'
import { PeakMemory } from '../../model/graph/bench/peak-memory'
import { buildLargeFigFile } from './large-document'
import { openOnOneThread, rawKiwiDecode } from './open-on-one-thread'
import { layOutPage, showPage } from './open-page-switch'
import { buildFigPagesInSlices, populateFigPages } from './populate-fig-pages'

// Opening a generated 100,000-node file into a new tab the app's way (decode worker, then the page),
// to its first page ready, against the raw kiwi decode of the same bytes; the peak resident memory of a fresh
// process that opens the file once against one that only decodes it; the longest page-thread task
// while opening and while showing a page not built yet.

const NODE_COUNT = 100_000
const ROUNDS = 5
const file = await buildLargeFigFile(NODE_COUNT)
const label = `[fig bench] ${NODE_COUNT.toLocaleString('en')}-node file`
const mib = (bytes: number) => `${(bytes / 2 ** 20).toFixed(0)} MiB`

/** The app's file sessions as far as opening reads them: pages built when asked, those built already not again. */
const figSessions: FileSessions = { prepareCodec: async () => {}, dispose: () => {}, populatePages: (graph, pageIds) => buildFigPagesInSlices(graph, pageIds) }

/** Opens the file into a new tab, the tab's document decoded as the app's worker and page would. */
async function openInTab(): Promise<void> {
  const { tabs } = testTabs([], {
    createStore: (graph) => testStore(graph, { layout: layoutAdapter }).store,
    // The core that prepares the page before the tab takes it, as the app's, with its layout engine:
    // laying out the first page is part of getting it ready.
    createHeadlessCore: (graph) => headlessEditor({ graph, skipInitialGraphSetup: true, layout: layoutAdapter, files: figSessions }).core,
    documents: { decodeFig: async () => (await openOnOneThread(file)).graph, populatePages: populateFigPages, readDocument: () => Promise.reject(new Error('not a .fig')) },
  })
  await tabs.openFileInNewTab({ name: 'large.fig', arrayBuffer: async () => file.slice().buffer })
}

await reportRatioAsync(`${label}: open into a tab to first page ready`, openInTab, 'raw kiwi decode (same bytes)', async () => rawKiwiDecode(file), ROUNDS)

describe(`open a ${NODE_COUNT.toLocaleString('en')}-node .fig`, () => {
  bench(
    'peak resident memory and the longest page-thread tasks',
    async () => {
      const path = join(tmpdir(), `open-large-${process.pid}.fig`)
      writeFileSync(path, file)
      const module = (name: string) => fileURLToPath(new URL(name, import.meta.url))
      const [open, raw] = await Promise.all([
        PeakMemory.of(module('./open-with-worker-thread.ts'), 'openOnce'),
        PeakMemory.of(module('./open-on-one-thread.ts'), 'rawDecodeOnce'),
      ])
      const [openPeak, rawPeak] = await Promise.all([open.bytes([path]), raw.bytes([path])]).finally(() => {
        rmSync(path, { force: true })
        return Promise.all([open.dispose(), raw.dispose()])
      })
      console.log(`${label}: peak resident memory ${(openPeak / rawPeak).toFixed(2)}× the raw decode process (${mib(openPeak)} against ${mib(rawPeak)})`)

      const opened = await openOnOneThread(file)
      const openingLayout = await layOutPage(opened.graph, opened.graph.getPages()[0]!.id)
      // A page the open left to build when shown.
      const later = opened.graph.getPages().find((page) => page.childIds.length === 0)!
      const shown = await showPage(opened.graph, later.id)
      console.log(
        `${label}: longest page-thread task ${Math.max(opened.longestTask, openingLayout).toFixed(0)} ms while opening (layout ${openingLayout.toFixed(0)} ms), ${Math.max(shown.building, shown.layout).toFixed(0)} ms while showing another page (building ${shown.building.toFixed(0)} ms, layout ${shown.layout.toFixed(0)} ms)`,
      )
    },
    { iterations: 1, warmupIterations: 0, warmupTime: 0, time: 0 },
  )
})
