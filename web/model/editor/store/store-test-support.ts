import type { SceneGraph } from '../../graph/tree/scene-graph'
import { FakeExportFormats } from '../services/fake-export-formats'
import { FakeFileSaver } from '../services/fake-file-saver'
import { FakeFileSessions } from '../services/fake-file-sessions'
import { FakeFontLoader } from '../services/fake-font-loader'
import { FakeLayoutAdapter } from '../services/fake-layout-adapter'
import { FakePageFonts } from '../services/fake-page-fonts'
import type { EditorStoreServices } from '../services/store-services'
import { EditorStore } from './editor-store'

/** Store services for tests: test layout, no fonts, the stand-in export registry, a logging saver and notice log. */
export function testStoreServices(overrides: Partial<EditorStoreServices> = {}) {
  const notices: string[] = []
  const formats = new FakeExportFormats()
  const saver = new FakeFileSaver()
  const services: EditorStoreServices = {
    layout: new FakeLayoutAdapter(),
    fonts: new FakeFontLoader(),
    fontResolution: { subscribe: () => () => {} },
    pageFonts: new FakePageFonts(),
    files: new FakeFileSessions(),
    formats,
    saver,
    notify: (kind: string, message: string) => void notices.push(`${kind}: ${message}`),
    reportError: () => {},
    ...overrides,
  }
  return { services, notices, formats, saver }
}

export function testStore(graph?: SceneGraph, overrides: Partial<EditorStoreServices> = {}) {
  const support = testStoreServices(overrides)
  return { store: new EditorStore(support.services, graph), ...support }
}
