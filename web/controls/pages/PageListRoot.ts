// The document's pages with their operations; pages named only with dashes and blanks are dividers.
import { computed, defineComponent } from 'vue'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { useEditor } from '../../canvas/editor-injection'

const DEFAULT_DIVIDER = /^[-–—*\s]+$/u

export const PageListRoot = defineComponent({
  name: 'PageListRoot',
  props: { dividerPattern: { type: RegExp, default: DEFAULT_DIVIDER } },
  emits: {
    add: () => true,
    switch: (_id: string) => true,
    rename: (_id: string, _name: string) => true,
    delete: (_id: string) => true,
    move: (_id: string, _index: number) => true,
  },
  setup(props, { emit, slots }) {
    const editor = useEditor()
    const pages = computed(() => {
      void editor.state.sceneVersion
      return editor.getPages().map((page) => ({ ...page, childIds: [...page.childIds] }))
    })
    const isDivider = (page: SceneNode) => page.childIds.length === 0 && props.dividerPattern.test(page.name)
    const actions = {
      add() {
        editor.addPage()
        emit('add')
      },
      switch(id: string) {
        void editor.switchPage(id)
        emit('switch', id)
      },
      rename(id: string, name: string) {
        editor.renamePage(id, name)
        emit('rename', id, name)
      },
      delete(id: string) {
        editor.deletePage(id)
        emit('delete', id)
      },
      move(id: string, index: number) {
        editor.movePage(id, index)
        emit('move', id, index)
      },
    }
    return () => slots.default?.({ pages: pages.value, currentPageId: editor.state.currentPageId, isDivider, actions })
  },
})
