import { afterEach, expect, it, vi } from 'vitest'
import type { CoverThumbnails } from '../services/cover-thumbnails'
import { FakeRendererInvalidation } from '../services/fake-renderer-invalidation'
import { fakeDocuments, testTabs, textFile } from './tabs-test-support'

afterEach(() => {
  vi.useRealTimers()
  vi.restoreAllMocks()
})

function thumbnails() {
  const stored = new Map<string, string>()
  const rendered: string[] = []
  const service: CoverThumbnails = {
    has: async (path) => stored.has(path),
    render: async (graph, pageId) => {
      const page = graph.getNode(pageId)!
      rendered.push(`${page.name} (${page.childIds.length} layers)`)
      return new Uint8Array([1])
    },
    store: async (path) => void stored.set(path, 'png'),
  }
  return { service, stored, rendered }
}

it('a .fig path with a cover page gets its thumbnail once a renderer draws, and again when the cover is shown', async () => {
  const covers = thumbnails()
  // Opening leaves the cover page unbuilt, as a large file's is; drawing the thumbnail builds it.
  const { documents } = fakeDocuments()
  const built: string[] = []
  documents.populatePages = (graph, pageIds) => {
    const unbuilt = pageIds.filter((id) => !built.includes(id))
    for (const id of unbuilt) graph.createNode('RECTANGLE', id, { name: 'Title' })
    built.push(...unbuilt)
    return unbuilt.length > 0
  }
  const { tabs } = testTabs([], { coverThumbnails: covers.service, documents })
  tabs.createHomeTab()
  await tabs.openFileInNewTab(textFile('Poster.fig', 'Home,Cover'), null, '/Poster.fig')
  const store = tabs.getActiveStore()
  store.setCanvasKit({}, new FakeRendererInvalidation())
  await vi.waitFor(() => expect(covers.stored.has('/Poster.fig')).toBe(true), { timeout: 2000 })
  expect(covers.rendered).toEqual(['Cover (1 layers)'])
  covers.stored.clear()
  const cover = store.graph.getPages()[1]!
  store.preparationController.acknowledgePresentation(Number.MAX_SAFE_INTEGER)
  await store.switchPage(cover.id)
  await vi.waitFor(() => expect(covers.rendered).toEqual(['Cover (1 layers)', 'Cover (1 layers)']))
})

it('without a renderer the thumbnail is skipped after a minute of checks, and the open is not failed', async () => {
  const covers = thumbnails()
  const { tabs } = testTabs([], { coverThumbnails: covers.service })
  tabs.createHomeTab()
  const info = vi.spyOn(console, 'info').mockImplementation(() => {})
  vi.useFakeTimers()
  await tabs.openFileInNewTab(textFile('Poster.fig', 'Cover'), null, '/Poster.fig')
  await vi.advanceTimersByTimeAsync(239 * 250)
  expect(info).not.toHaveBeenCalled()
  await vi.advanceTimersByTimeAsync(250)
  expect(info).toHaveBeenCalledWith('[Recent files] Cover thumbnail skipped because the renderer was unavailable')
  expect(covers.rendered).toEqual([])
})
