import { afterEach, expect, it, vi } from 'vitest'
import { DocumentSource } from '../../model/editor/store/document-source'
import type { DocumentFileHandle, DocumentPlatform } from './document-platform'
import { FileWatcher, POLL_INTERVAL_MS } from './file-watcher'

afterEach(() => vi.useRealTimers())

it('polls a browser file handle: a newer file reloads unless the program just wrote it, and a replaced handle ends the watch', async () => {
  vi.useFakeTimers()
  let lastModified = 100
  const reads = vi.fn(async () => ({ lastModified, arrayBuffer: async () => new TextEncoder().encode(`v${lastModified}`).buffer }) as unknown as File)
  const handle = { name: 'poster.fig', getFile: reads } as unknown as DocumentFileHandle
  const source = new DocumentSource()
  source.setDocumentSource('poster.fig', 'fig', handle)
  const now = { value: 10_000 }
  const changes = vi.fn()
  const watcher = new FileWatcher(source, { desktop: false, now: () => now.value } as DocumentPlatform, changes)
  watcher.startWatchingFile()
  await vi.advanceTimersByTimeAsync(POLL_INTERVAL_MS)
  expect(changes).not.toHaveBeenCalled()
  lastModified = 200
  source.lastWriteTime = now.value - 500
  await vi.advanceTimersByTimeAsync(POLL_INTERVAL_MS)
  expect(changes).not.toHaveBeenCalled()
  lastModified = 300
  now.value += 5_000
  await vi.advanceTimersByTimeAsync(POLL_INTERVAL_MS)
  expect(changes).toHaveBeenCalledOnce()
  source.setDocumentSource('other.fig', 'fig', { name: 'other.fig' } as unknown as DocumentFileHandle)
  const polls = reads.mock.calls.length
  await vi.advanceTimersByTimeAsync(POLL_INTERVAL_MS * 3)
  expect(reads.mock.calls.length).toBe(polls)
})
