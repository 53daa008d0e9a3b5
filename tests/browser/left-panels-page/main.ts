// A page for the browser tests of the pages, layers and assets panels and the library dialogs:
// two documents of the application's own tabs store (A publishes a library, B uses it), one
// library catalogue over an in-memory database, and the application's guarded link opener.
import { createApp, defineComponent, h, shallowRef } from 'vue'
import '../../../web/workspace/styles/app.css'
import { createAppTabsStore } from '../../../web/app/editor-assembly'
import { openUrl } from '../../../web/app/open-url'
import { COMPONENT_DRAG_TYPE } from '../../../web/canvas/drops/drag-types'
import { provideEditor } from '../../../web/canvas/editor-injection'
import { CachingLibrarySource } from '../../../web/files/libraries/caching-library-source'
import { LibraryCatalog } from '../../../web/files/libraries/library-catalog'
import type { LibraryPreferences } from '../../../web/files/libraries/library-preferences'
import { LIBRARY_STORES, LocalLibraryStore } from '../../../web/files/libraries/local-library-store'
import type { EditorStore } from '../../../web/model/editor/store/editor-store'
import type { SceneNodeType } from '../../../web/model/graph/nodes/node-types'
import { MemoryRecordDatabase } from '../../../web/platform/storage/record-database'
import LibraryUpdateReviewDialog from '../../../web/workspace/library-review/LibraryUpdateReviewDialog.vue'
import AssetsPanel from '../../../web/workspace/panels/assets/AssetsPanel.vue'
import LayerTreePanel from '../../../web/workspace/panels/layers/LayerTreePanel.vue'
import { publishDialogOpen } from '../../../web/workspace/panels/libraries/library-dialog-state'
import { registerPanelServices } from '../../../web/workspace/panels/libraries/panel-services'
import PublishLibraryDialog from '../../../web/workspace/panels/libraries/PublishLibraryDialog.vue'
import PagesPanel from '../../../web/workspace/panels/pages/PagesPanel.vue'

const tabs = createAppTabsStore()
const documents: Record<'A' | 'B', EditorStore> = { A: tabs.createTab().store, B: tabs.createTab().store }
const active = shallowRef<'A' | 'B'>('B')

const local = new LocalLibraryStore(new MemoryRecordDatabase(LIBRARY_STORES))
let preferences: LibraryPreferences = { catalogSource: 'local', priorities: new Map() }
const catalog = new LibraryCatalog({
  source: new CachingLibrarySource(local),
  local,
  storageStore: () => Promise.reject(new Error('Storage is not configured')),
  preferences: { read: () => ({ ...preferences, priorities: new Map(preferences.priorities) }), write: (next) => (preferences = next) },
})

const opened: string[] = []
const errors: string[] = []
window.open = (url?: string | URL) => {
  opened.push(String(url))
  return null
}
registerPanelServices({ catalog: async () => catalog, openUrl, showError: (message) => void errors.push(message) })

/** What a drop onto the stand-in canvas carried. */
const dropped: { types: string[]; component: string; effect: string }[] = []

function store(name: 'A' | 'B' = active.value): EditorStore {
  return documents[name]
}

function add(name: string, type: SceneNodeType = 'RECTANGLE', parentId?: string, fields: Record<string, unknown> = {}): string {
  const editor = store()
  const node = editor.graph.createNode(type, parentId ?? editor.state.currentPageId, { name, width: 100, height: 60, ...fields })
  editor.requestRender()
  return node.id
}

const Panels = defineComponent({
  props: { editor: { type: Object as () => EditorStore, required: true } },
  setup(props) {
    provideEditor(props.editor)
    return () =>
      // Inline sizes: the style sheet is built from the application's sources, which do not include this page.
      h('div', { style: { display: 'flex', height: '100vh' } }, [
        h('aside', { class: 'flex flex-col border-r border-border bg-panel', style: { width: '260px' } }, [
          h('div', { style: { height: '180px' }, class: 'border-b border-border' }, [h(PagesPanel)]),
          h('div', { style: { flex: '1', minHeight: '0' } }, [h(LayerTreePanel)]),
        ]),
        h('aside', { class: 'flex flex-col border-r border-border bg-panel', style: { width: '260px' } }, [h(AssetsPanel)]),
        h('div', {
          style: { flex: '1' },
          'data-test-id': 'drop-zone',
          onDragover: (event: DragEvent) => event.preventDefault(),
          onDrop: (event: DragEvent) => {
            event.preventDefault()
            const data = event.dataTransfer
            dropped.push({ types: [...(data?.types ?? [])], component: data?.getData(COMPONENT_DRAG_TYPE) ?? '', effect: data?.effectAllowed ?? '' })
          },
        }),
        h(PublishLibraryDialog),
        h(LibraryUpdateReviewDialog),
      ])
  },
})

createApp(defineComponent(() => () => h(Panels, { key: active.value, editor: store() }))).mount('#app')

const harness = {
  documents,
  catalog,
  opened,
  errors,
  dropped,
  store,
  add,
  show(name: 'A' | 'B') {
    active.value = name
  },
  openPublishDialog() {
    publishDialogOpen.value = true
  },
}
export type LeftPanelsHarness = typeof harness

Object.assign(window, { harness })
document.body.dataset.ready = 'true'
