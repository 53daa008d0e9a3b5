// A bare page for the browser tests of the layer tree over a test editor.
import { createApp, defineComponent, h } from 'vue'
import { provideEditor } from '../../../web/canvas/editor-injection'
import { testStore } from '../../../web/model/editor/store/store-test-support'
import type { SceneNodeType } from '../../../web/model/graph/nodes/node-types'
import { draggableRows, DroppableLayerTree, LayerTree } from './scenes'

const { store } = testStore()
const pageId = store.state.currentPageId

/** Nodes by name under a parent (the page when none); a burst of creations like a paste. */
function add(names: string[], type: SceneNodeType = 'RECTANGLE', parentId = pageId): string[] {
  const ids = names.map((name) => store.graph.createNode(type, parentId, { name }).id)
  store.requestRender()
  return ids
}

const harness = {
  store,
  draggableRows,
  add,
  rectangles: (count: number, prefix = 'Rect') => add(Array.from({ length: count }, (_, k) => `${prefix} ${k}`)),
  /** With `dropping`, rows dragged onto rows are moved as the editor does. */
  mount(dropping = false) {
    const host = document.createElement('div')
    document.body.append(host)
    createApp(defineComponent(() => {
      provideEditor(store)
      return () => h(dropping ? DroppableLayerTree : LayerTree)
    })).mount(host)
  },
}
export type LayerTreeHarness = typeof harness

Object.assign(window, { harness })
document.body.dataset.ready = 'true'
