// A component's picture for the assets panel: rendered on its own page while the element is on
// screen, again when the node, its size or the scene changes; a newer render voids older ones. A
// failed render leaves no picture, and the caller shows the component's icon.
import { useElementVisibility } from '@vueuse/core'
import { onScopeDispose, ref, watch, type Ref } from 'vue'
import type { EditorStore } from '../../../model/editor/store/editor-store'
import { pageOfNode } from '../../../model/graph/extraction/extract-subgraph'
import type { SceneNode } from '../../../model/graph/nodes/node-types'

/** `scaleFor` turns the node's larger side into the render scale. */
export function useAssetThumbnail(editor: EditorStore, node: () => SceneNode | undefined, scaleFor: (side: number) => number, element: Ref<HTMLElement | null>, active: () => boolean = () => true) {
  const url = ref<string | null>(null)
  const pending = ref(false)
  const visible = useElementVisibility(element)
  let request = 0

  function show(next: string | null): void {
    if (url.value) URL.revokeObjectURL(url.value)
    url.value = next
  }

  async function render(target: SceneNode): Promise<void> {
    const mine = ++request
    pending.value = true
    const scale = scaleFor(Math.max(target.width, target.height, 1))
    const bytes = await editor.renderExportImage([target.id], scale, 'PNG', pageOfNode(editor.graph, target.id) ?? editor.state.currentPageId).catch(() => null)
    if (mine !== request) return
    pending.value = false
    show(bytes ? URL.createObjectURL(new Blob([bytes.slice()], { type: 'image/png' })) : null)
  }

  watch(
    () => {
      const target = node()
      return [target && editor.graph.getNode(target.id) ? target : undefined, target?.width, target?.height, editor.state.sceneVersion, visible.value, active()] as const
    },
    ([target, , , , isVisible, isActive]) => {
      if (target && isVisible && isActive) void render(target)
    },
    { immediate: true },
  )

  onScopeDispose(() => {
    request++
    show(null)
  })
  return { url, pending }
}
