import { SceneGraph } from '../../graph/tree/scene-graph'
import type { DocumentReading, OpenableFile } from '../services/document-reading'
import type { RecoverySnapshotRecord } from '../services/document-recovery'
import { testStore } from '../store/store-test-support'
import { headlessEditor } from '../test-support'
import { TabsStore, type TabsStoreOptions } from './tabs-store'

/** A file of text: its content names the pages of the document it decodes to, "bad" fails decoding. */
export function textFile(name: string, content = 'Page 1', type = ''): OpenableFile {
  return { name, type, arrayBuffer: async () => new TextEncoder().encode(content).buffer }
}

/** Documents for tests: page names from the file's text, one call log, and an optional gate holding every decode. */
export function fakeDocuments() {
  const decoded: string[] = []
  const read: string[] = []
  let gate: Promise<void> = Promise.resolve()
  const graphOf = (text: string) => {
    if (text === 'bad') throw new Error('invalid zip data')
    const graph = new SceneGraph()
    const names = text.split(',')
    graph.updateNode(graph.getPages()[0]!.id, { name: names[0] })
    for (const name of names.slice(1)) graph.addPage(name)
    return graph
  }
  const documents: DocumentReading = {
    async decodeFig(file: OpenableFile) {
      decoded.push(file.name)
      await gate
      return graphOf(new TextDecoder().decode(await file.arrayBuffer()))
    },
    populatePages: () => false,
    async readDocument(input) {
      read.push(input.name)
      if (!input.name.endsWith('.pen')) throw new Error(`Unsupported document format: ${input.name}`)
      return { graph: graphOf(new TextDecoder().decode(input.data)), sourceFormat: 'pen' }
    },
  }
  return {
    documents,
    decoded,
    read,
    hold() {
      let release = () => {}
      gate = new Promise((resolve) => (release = resolve))
      return release
    },
  }
}

export function testTabs(snapshots: RecoverySnapshotRecord[] = [], overrides: Partial<TabsStoreOptions> = {}) {
  const files = fakeDocuments()
  const activated: unknown[] = []
  const tabs = new TabsStore({
    createStore: (graph) => testStore(graph).store,
    createHeadlessCore: (graph) => headlessEditor({ graph, skipInitialGraphSetup: true }).core,
    documents: files.documents,
    recoverySnapshots: {
      list: async () => snapshots.map(({ figBytes: _bytes, ...meta }) => meta),
      read: async (id) => snapshots.find((snapshot) => snapshot.id === id),
      remove: async (id) => void snapshots.splice(snapshots.findIndex((snapshot) => snapshot.id === id), 1),
    },
    onActivate: (store) => activated.push(store),
    nextFrame: () => Promise.resolve(),
    ...overrides,
  })
  return { tabs, activated, ...files }
}
