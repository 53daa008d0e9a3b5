import 'fake-indexeddb/auto'
import { afterEach, expect, it, vi } from 'vitest'
import type { RecoverySnapshotStore } from '../services/recovery-snapshot-store'
import { FallbackSnapshotStore, openRecoverySnapshotStore, RECOVERY_DATABASE_WARNING } from './fallback-snapshot-store'
import { memorySnapshotStore } from './record-snapshot-store'

afterEach(() => vi.restoreAllMocks())

const bytes = (...values: number[]) => new Uint8Array(values)

it('keeps snapshots in the browser database across store instances, newest first', async () => {
  const first = openRecoverySnapshotStore()
  await first.write('a', '', 3, bytes(1, 2))
  await new Promise((resolve) => setTimeout(resolve, 5))
  await first.write('b', 'Poster', 7, bytes(3))
  const again = openRecoverySnapshotStore()
  expect((await again.list()).map(({ id, documentName, sceneVersion, byteLength }) => [id, documentName, sceneVersion, byteLength])).toEqual([
    ['b', 'Poster', 7, 1],
    ['a', 'Untitled', 3, 2],
  ])
  expect((await again.read('a'))?.figBytes).toEqual(bytes(1, 2))
  await again.remove('a')
  expect(await first.read('a')).toBeUndefined()
  await again.clear()
})

it('when the database fails mid-session, moves what it still holds into memory and goes on there', async () => {
  const warn = vi.spyOn(console, 'warn').mockImplementation(() => {})
  const database = memorySnapshotStore()
  await database.write('kept', 'Kept', 1, bytes(9))
  let broken = false
  const flaky: RecoverySnapshotStore = {
    list: () => database.list(),
    read: (id) => database.read(id),
    write: (...args) => (broken ? Promise.reject(new Error('quota')) : database.write(...args)),
    remove: (id) => database.remove(id),
    clear: () => database.clear(),
  }
  const store = new FallbackSnapshotStore(flaky)
  broken = true
  await store.write('new', 'New', 2, bytes(5))
  expect(warn).toHaveBeenCalledWith(RECOVERY_DATABASE_WARNING, expect.any(Error))
  expect((await store.list()).map((meta) => meta.id).sort()).toEqual(['kept', 'new'])
  await store.remove('kept')
  expect(await database.read('kept')).toBeUndefined()
  expect(await store.read('kept')).toBeUndefined()
})
