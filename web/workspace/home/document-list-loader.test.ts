import { afterEach, describe, expect, it, vi } from 'vitest'
import { DocumentListLoader, previewConcurrencyOf, type DocumentEntry } from './document-list-loader'

function deferred<T>() {
  let resolve!: (value: T) => void
  let reject!: (error: unknown) => void
  const promise = new Promise<T>((ok, fail) => {
    resolve = ok
    reject = fail
  })
  return { promise, resolve, reject }
}

const flush = () => new Promise((resolve) => setTimeout(resolve, 0))
const entry = (id: string, updatedAt = '2030-01-01'): DocumentEntry => ({ id, name: id, updatedAt })
const bytes = new Uint8Array([1, 2, 3])

/** A source whose refreshes and preview loads finish when the test says so. */
function controlledSource() {
  const refreshes: ReturnType<typeof deferred<DocumentEntry[] | null>>[] = []
  const previews: { id: string; done: ReturnType<typeof deferred<Uint8Array | null>> }[] = []
  return {
    refreshes,
    previews,
    source: {
      refresh: () => {
        const next = deferred<DocumentEntry[] | null>()
        refreshes.push(next)
        return next.promise
      },
      loadPreview: (id: string) => {
        const done = deferred<Uint8Array | null>()
        previews.push({ id, done })
        return done.promise
      },
    },
  }
}

let loaders: DocumentListLoader<DocumentEntry>[] = []
afterEach(() => {
  loaders.forEach((loader) => loader.dispose())
  loaders = []
})

function setup(options: { previewConcurrency?: number; onPreviewError?: (id: string, error: unknown) => void } = {}) {
  const controlled = controlledSource()
  const loader = new DocumentListLoader({ source: controlled.source, refreshOnFocus: false, refreshOnReconnect: false, ...options })
  loaders.push(loader)
  return { loader, ...controlled }
}

async function listed(loader: DocumentListLoader<DocumentEntry>, refreshes: ReturnType<typeof controlledSource>['refreshes'], documents: DocumentEntry[]) {
  const done = loader.refresh()
  refreshes.at(-1)!.resolve(documents)
  await done
}

describe('refreshes', () => {
  it('never overlap: a refresh during one joins it, invalidations ask for exactly one more', async () => {
    const { loader, refreshes } = setup()
    const first = loader.refresh()
    expect(loader.refresh()).toBe(first)
    void loader.invalidate()
    void loader.invalidate()
    expect(refreshes).toHaveLength(1)
    refreshes[0]!.resolve([entry('a')])
    await first
    await flush()
    expect(refreshes).toHaveLength(2)
    refreshes[1]!.resolve([entry('a'), entry('b')])
    await flush()
    expect(refreshes).toHaveLength(2)
    expect(loader.documents.value.map((document) => document.id)).toEqual(['a', 'b'])
    expect(loader.loading.value).toBe(false)
  })

  it('keep the list on failure and on a null answer, and store the failure', async () => {
    const { loader, refreshes } = setup()
    await listed(loader, refreshes, [entry('a')])
    const failing = loader.refresh()
    refreshes.at(-1)!.reject(new Error('offline'))
    await failing
    expect(loader.documents.value).toHaveLength(1)
    expect((loader.error.value as Error).message).toBe('offline')
    const kept = loader.refresh()
    expect(loader.error.value).toBeNull()
    refreshes.at(-1)!.resolve(null)
    await kept
    expect(loader.documents.value).toHaveLength(1)
  })
})

describe('previews', () => {
  it('load first in, first out, at most the concurrency at once', async () => {
    const { loader, refreshes, previews } = setup({ previewConcurrency: 2 })
    await listed(loader, refreshes, ['a', 'b', 'c', 'd'].map((id) => entry(id)))
    for (const id of ['a', 'b', 'c', 'd', 'a']) loader.loadPreview(id)
    expect(previews.map((load) => load.id)).toEqual(['a', 'b'])
    previews[1]!.done.resolve(bytes)
    await flush()
    expect(previews.map((load) => load.id)).toEqual(['a', 'b', 'c'])
    expect(loader.previewUrls.has('b')).toBe(true)
    loader.loadPreview('b')
    expect(previews).toHaveLength(3)
  })

  it('reload when the date changes, keep their URL when it does not, and drop gone documents', async () => {
    const { loader, refreshes, previews } = setup()
    await listed(loader, refreshes, [entry('same'), entry('changed'), entry('gone')])
    for (const id of ['same', 'changed', 'gone']) loader.loadPreview(id)
    previews.forEach((load) => load.done.resolve(bytes))
    await flush()
    const url = loader.previewUrls.get('same')
    const oldChanged = loader.previewUrls.get('changed')
    await listed(loader, refreshes, [entry('same'), entry('changed', '2031-01-01')])
    expect(previews.map((load) => load.id)).toEqual(['same', 'changed', 'gone', 'changed'])
    previews[3]!.done.resolve(bytes)
    await flush()
    expect(loader.previewUrls.get('same')).toBe(url)
    expect(loader.previewUrls.get('changed')).not.toBe(oldChanged)
    expect(loader.previewUrls.has('gone')).toBe(false)
  })

  it('discard a load overtaken by a newer date and load again', async () => {
    const { loader, refreshes, previews } = setup()
    await listed(loader, refreshes, [entry('a')])
    loader.loadPreview('a')
    await listed(loader, refreshes, [entry('a', '2031-01-01')])
    previews[0]!.done.resolve(bytes)
    await flush()
    expect(loader.previewUrls.has('a')).toBe(false)
    expect(previews.map((load) => load.id)).toEqual(['a', 'a'])
    previews[1]!.done.resolve(bytes)
    await flush()
    expect(loader.previewUrls.has('a')).toBe(true)
  })

  it('record a failure per document, report it, and clear it on the next request', async () => {
    const errorSpy = vi.spyOn(console, 'error').mockImplementation(() => {})
    const onPreviewError = vi.fn(() => {
      throw new Error('callback broke')
    })
    const { loader, refreshes, previews } = setup({ onPreviewError })
    await listed(loader, refreshes, [entry('a')])
    loader.loadPreview('a')
    previews[0]!.done.reject(new Error('no thumbnail'))
    await flush()
    expect((loader.previewErrors.get('a') as Error).message).toBe('no thumbnail')
    expect(onPreviewError).toHaveBeenCalledWith('a', expect.any(Error))
    expect(errorSpy).toHaveBeenCalledWith('[Vue] Preview error callback failed:', expect.any(Error))
    loader.loadPreview('a')
    expect(loader.previewErrors.has('a')).toBe(false)
    errorSpy.mockRestore()
  })

  it.each([
    [undefined, 6],
    [Number.NaN, 6],
    [Number.POSITIVE_INFINITY, 6],
    [2.7, 2],
    [0, 1],
    [-3, 1],
  ])('a concurrency of %s gives %i', (value, concurrency) => expect(previewConcurrencyOf(value)).toBe(concurrency))
})
