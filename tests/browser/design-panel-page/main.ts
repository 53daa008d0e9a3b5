// A bare page for the browser tests of the design panel, mounted over a test editor.
import { createApp, defineComponent, h } from 'vue'
import { provideEditor } from '../../../web/canvas/editor-injection'
import { testStore } from '../../../web/model/editor/store/store-test-support'
import type { NodeChanges, SceneNodeType } from '../../../web/model/graph/nodes/node-types'
import { HOST_BRIDGE_KEY } from '../../../web/platform/host/host'
import { downloadedFontCache } from '../../../web/render/fonts/downloaded-font-cache'
import DesignPanel from '../../../web/workspace/panels/design/DesignPanel.vue'
import '../../../web/workspace/styles/app.css'

const { store, saver } = testStore()
const pageId = store.state.currentPageId

const harness = {
  store,
  saver,
  /** A node under the parent (the page when none), selected. */
  add(type: SceneNodeType, values: NodeChanges = {}, parentId = pageId): string {
    const id = store.graph.createNode(type, parentId, { x: 10, y: 10, width: 100, height: 50, ...values }).id
    store.setSelectedIds(new Set([id]))
    store.requestRender()
    return id
  },
  undoCount: () => store.undo.undoStack.length,
  node: (id: string) => store.graph.getNode(id),
  select(ids: string[]): void {
    store.setSelectedIds(new Set(ids))
  },
  /** From now on the page answers as the desktop host would, with a host that has nothing to say. */
  pretendDesktop(): void {
    window[HOST_BRIDGE_KEY] = { invoke: async () => null, listen: () => () => {} }
  },
  /** A downloaded font of that many bytes in the font cache. */
  cacheFont: (family: string, byteLength: number) => downloadedFontCache.write(family, 'Regular', new Uint8Array(byteLength)),
}
export type DesignPanelHarness = typeof harness

const host = document.createElement('div')
host.style.width = '280px'
document.body.append(host)
createApp(defineComponent(() => {
  provideEditor(store)
  return () => h(DesignPanel)
})).mount(host)

Object.assign(window, { harness })
document.body.dataset.ready = 'true'
