// Tests: runs a composable in a mounted component under an editor, as a panel would (needs a DOM).
import { createApp, defineComponent, h } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { provideEditor } from '../../canvas/editor-injection'

export function mountComposable<T>(store: EditorStore, use: () => T): { result: T; unmount: () => void } {
  let result: T | undefined
  const Child = defineComponent({
    setup() {
      result = use()
      return () => null
    },
  })
  const app = createApp(
    defineComponent({
      setup() {
        provideEditor(store)
        return () => h(Child)
      },
    }),
  )
  app.mount(document.createElement('div'))
  return { result: result as T, unmount: () => app.unmount() }
}
