// A bare page for the browser tests of the panel utilities: a sortable page list and an inline rename over a test editor.
import { computed, createApp, defineComponent, h, type ComponentPublicInstance } from 'vue'
import { provideEditor, useEditor } from '../../../web/canvas/editor-injection'
import { useRenameField } from '../../../web/controls/rename/use-rename-field'
import { useSortableList } from '../../../web/controls/sortable/use-sortable-list'
import { testStore } from '../../../web/model/editor/store/store-test-support'

const { store } = testStore()
store.renamePage(store.graph.getPages()[0]!.id, '1')
for (const name of ['2', '3']) store.addPage(name)
const commits: [string, string][] = []

const Pages = defineComponent(() => {
  const editor = useEditor()
  const pages = computed(() => {
    void editor.state.sceneVersion
    return editor.getPages().map((page) => ({ id: page.id, name: page.name }))
  })
  const sortable = useSortableList({ items: () => pages.value, onMove: (id, index) => editor.movePage(id, index) })
  const rename = useRenameField((id, name) => void commits.push([id, name]))
  const element = (target: Element | ComponentPublicInstance | null) => (target instanceof HTMLElement ? target : null)
  return () =>
    h('div', { id: 'pages' }, pages.value.map((page) =>
      h('div', { key: page.id, 'data-page': page.name, ref: (target) => sortable.setupItem(element(target), () => ({ id: page.id })) }, [
        rename.editingId.value === page.id
          ? h('input', {
              value: page.name,
              ref: (target) => void rename.focusInput(element(target) as HTMLInputElement | null),
              onKeydown: rename.onKeydown,
              onBlur: (event: Event) => rename.commit(page.id, event),
            })
          : h('span', { onDblclick: () => rename.start(page.id, page.name) }, page.name),
      ]),
    ))
})

createApp(defineComponent(() => {
  provideEditor(store)
  return () => h(Pages)
})).mount(document.body.appendChild(document.createElement('div')))

const harness = { store, commits, pageNames: () => store.getPages().map((page) => page.name) }
export type PanelUtilsHarness = typeof harness
;(window as unknown as { harness: PanelUtilsHarness }).harness = harness
document.body.dataset.ready = 'true'
