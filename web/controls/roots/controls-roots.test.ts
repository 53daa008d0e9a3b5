// @vitest-environment happy-dom
import { createApp, defineComponent, h, nextTick, type Component } from 'vue'
import { describe, expect, test } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { provideEditor } from '../../canvas/editor-injection'
import { MIXED } from '../selection/mixed'
import { useLayoutControlsContext } from './layout-controls-context'
import { LayoutControlsRoot } from './LayoutControlsRoot'
import { PositionControlsRoot } from './PositionControlsRoot'
import { TypographyControlsRoot } from './TypographyControlsRoot'

/** Mounts a root under the store; answers the latest slot properties it rendered. */
function mountRoot(store: EditorStore, root: Component, inner?: Component) {
  const seen: { current: Record<string, unknown> } = { current: {} }
  const errors: string[] = []
  const app = createApp(defineComponent(() => {
    provideEditor(store)
    return () => h(root, null, { default: (slot: Record<string, unknown>) => ((seen.current = slot), inner ? h(inner) : null) })
  }))
  app.config.errorHandler = (error) => void errors.push((error as Error).message)
  app.config.warnHandler = () => {}
  app.mount(document.createElement('div'))
  return { seen, errors }
}

function withNodes(...overrides: Record<string, unknown>[]) {
  const { store } = testStore()
  const ids = overrides.map((fields) => store.graph.createNode(fields.type === 'TEXT' ? 'TEXT' : 'RECTANGLE', store.state.currentPageId, fields).id)
  store.setSelectedIds(new Set(ids))
  return { store, ids }
}

describe('PositionControlsRoot', () => {
  test('one node shows its position rounded; two nodes at different x show MIXED', async () => {
    const one = withNodes({ x: 10.4, y: 3.6 })
    const { seen } = mountRoot(one.store, PositionControlsRoot)
    expect([seen.current.xValue, seen.current.yValue]).toEqual([10, 4])

    const two = withNodes({ x: 10, y: 5 }, { x: 20, y: 5 })
    const both = mountRoot(two.store, PositionControlsRoot)
    await nextTick()
    expect([both.seen.current.xValue, both.seen.current.yValue, both.seen.current.ids]).toEqual([MIXED, 5, two.ids])
  })
})

describe('TypographyControlsRoot', () => {
  test('alignment and formatting reach the text only when they carry a value', () => {
    const { store, ids } = withNodes({ type: 'TEXT', textAlignHorizontal: 'LEFT' })
    const { seen } = mountRoot(store, TypographyControlsRoot)
    const actions = seen.current.actions as { align(value: string): void; formatting(value: unknown): void }
    actions.align('')
    actions.formatting('BOLD')
    expect(store.undo.undoStack).toEqual([])
    actions.align('CENTER')
    expect(store.graph.getNode(ids[0]!)?.textAlignHorizontal).toBe('CENTER')
  })
})

describe('LayoutControlsRoot', () => {
  const Nested = defineComponent(() => {
    useLayoutControlsContext()
    return () => null
  })

  test('nested layout controls reach the root composable; outside a root they fail with the named error', () => {
    const { store } = withNodes({})
    expect(mountRoot(store, LayoutControlsRoot, Nested).errors).toEqual([])
    const outside = mountRoot(store, defineComponent((_props, { slots }) => () => slots.default?.({})), Nested)
    expect(outside.errors).toEqual(['Layout controls must be used within LayoutControlsRoot'])
  })
})
