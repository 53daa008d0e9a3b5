import { ref } from 'vue'
import type { WatchEvent } from '../../platform/plugins/fs'
import { testStore } from '../../model/editor/store/store-test-support'
import { fakeDocuments } from '../../model/editor/tabs/tabs-test-support'
import { headlessEditor } from '../../model/editor/test-support'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { memorySnapshotStore } from '../recovery/record-snapshot-store'
import { createDocumentIO } from './document-io'
import type { DocumentNotices } from './document-notices'
import type { DocumentPlatform } from './document-platform'

/** A document's bytes here are its page names, which the fake decoder reads back. */
export const pageNames = (graph: SceneGraph) =>
  graph
    .getPages()
    .map((page) => page.name)
    .join(',')

/**
 * A store with real document I/O over a fake host: files in a map, a settable clock that a write may
 * advance, watch callbacks to fire by hand, and every notice logged.
 */
export function documentIOHarness(platformOverrides: Partial<DocumentPlatform> = {}) {
  const files = new Map<string, Uint8Array>()
  const watchers: ((event: WatchEvent) => void)[] = []
  const clock = { now: 0, writeTakes: 0 }
  const log: string[] = []
  const platform: DocumentPlatform = {
    desktop: true,
    readFile: async (path) => files.get(path) ?? Promise.reject(new Error(`no file ${path}`)),
    writeFile: async (path, data) => {
      clock.now += clock.writeTakes
      files.set(path, data)
    },
    watch: async (_path, onChange) => {
      watchers.push(onChange)
      return async () => void watchers.splice(watchers.indexOf(onChange), 1)
    },
    saveDialog: async () => null,
    download: async () => true,
    now: () => clock.now,
    ...platformOverrides,
  }
  const notices: DocumentNotices & { reloads: (() => void)[] } = {
    reloads: [],
    fileChangedOnDisk(name, reload) {
      log.push(`changed on disk: ${name}`)
      notices.reloads.push(reload)
    },
    autosaveFailed: (name, error) => void log.push(`autosave failed: ${name}: ${(error as Error).message}`),
    openFailed: (name) => void log.push(`open failed: ${name}`),
    promptSaveAsName: () => null,
  }
  const snapshots = memorySnapshotStore()
  const recoveryEnabled = ref(true)
  const documents = fakeDocuments()
  const encode = { fail: false, count: 0 }
  const { store } = testStore(undefined, {
    documentIO: (own) =>
      createDocumentIO(own, {
        platform,
        notices,
        documents: documents.documents,
        createHeadlessCore: (graph) => headlessEditor({ graph, skipInitialGraphSetup: true }).core,
        snapshots,
        recoveryEnabled: () => recoveryEnabled.value,
        encode: async (own) => {
          encode.count++
          if (encode.fail) throw new Error('disk full')
          return new TextEncoder().encode(pageNames(own.graph))
        },
      }),
  })
  const edit = (name: string) => store.renamePage(store.state.currentPageId, name)
  const outsideChange = (kind: 'modify' | 'remove' = 'modify') =>
    watchers.forEach((watcher) => watcher({ paths: [], type: { [kind]: { kind: 'any' } } as WatchEvent['type'] }))
  return { store, platform, files, clock, log, notices, snapshots, recoveryEnabled, documents, encode, edit, outsideChange, watchers }
}

/** Lets queued promise callbacks run. */
export const settle = () => new Promise((resolve) => setTimeout(resolve, 0))
