// A bare page for the browser tests of the headless controls: it mounts one scene at a time over a test editor.
import { createApp, defineComponent, h, type Component } from 'vue'
import { provideEditor } from '../../../web/canvas/editor-injection'
import { testStore } from '../../../web/model/editor/store/store-test-support'
import { createCollection, createVariable } from '../../../web/model/graph/variables/variables'
import { solidFill } from '../../../web/model/graph/nodes/color'
import * as scenes from './scenes'

const { store } = testStore()
const page = store.graph.getPages()[0]!

function mount(scene: Component): void {
  const host = document.createElement('div')
  document.body.append(host)
  createApp(defineComponent(() => {
    provideEditor(store)
    return () => h(scene)
  })).mount(host)
}

function rectangle(overrides: Record<string, unknown> = {}): string {
  const node = store.graph.createNode('RECTANGLE', page.id, overrides)
  store.requestRender()
  return node.id
}

const harness = {
  store,
  events: scenes.events,
  mountSection: () => mount(scenes.ClosedSection),
  mountToolbar: () => mount(scenes.Toolbar),
  mountPages(name: string) {
    const id = store.addPage(name)
    mount(scenes.Pages)
    return id
  },
  addChild(parentId: string) {
    rectangle()
    const node = store.graph.createNode('RECTANGLE', parentId)
    store.requestRender()
    return node.id
  },
  mountConstraints() {
    const frame = store.graph.createNode('FRAME', page.id, { layoutMode: 'VERTICAL' })
    const child = store.graph.createNode('RECTANGLE', frame.id)
    store.setSelectedIds(new Set([child.id]))
    mount(scenes.Constraints)
    return child.id
  },
  mountGradient(positions: number[] | null) {
    const fill = solidFill({ r: 1, g: 0, b: 0, a: 1 })
    if (positions) {
      fill.type = 'GRADIENT_LINEAR'
      fill.gradientStops = positions.map((position) => ({ position, color: { r: 1, g: 0, b: 0, a: 1 } }))
    }
    mount(scenes.gradientScene(fill))
  },
  mountNumberField(bound: boolean) {
    const id = rectangle({ x: 40 })
    if (bound) {
      const collection = createCollection(store.graph, 'Spacing')
      const variable = createVariable(store.graph, 'gap', 'FLOAT', collection.id, 40)
      store.bindVariable(id, 'x', variable.id)
    }
    mount(scenes.numberScene(store, id))
    return id
  },
  mountEffects() {
    const shadow = { type: 'INNER_SHADOW', color: { r: 0, g: 0, b: 0, a: 1 }, offset: { x: 0, y: 0 }, radius: 2, spread: 0, visible: true, blendMode: 'NORMAL', showShadowBehindNode: false }
    const blur = { ...shadow, type: 'LAYER_BLUR' }
    const ids = [rectangle({ effects: [shadow] }), rectangle({ effects: [blur, shadow] })]
    store.setSelectedIds(new Set(ids))
    mount(scenes.Effects)
    return ids
  },
  mountFills() {
    const id = rectangle({ fills: [solidFill('#ff0000'), solidFill('#00ff00')] })
    store.setSelectedIds(new Set([id]))
    mount(scenes.Fills)
    return id
  },
  mountFontPicker(prompt: boolean) {
    const families = Array.from({ length: 1999 }, (_, k) => `Family ${String(k).padStart(4, '0')}`)
    families.splice(700, 0, 'Inter')
    const access = { state: () => 'prompt' as const, load: () => Promise.reject(new Error('not allowed')) }
    mount(scenes.fontScene(families, prompt ? access : undefined))
  },
}
export type ControlsHarness = typeof harness

Object.assign(window, { harness })
document.body.dataset.ready = 'true'
