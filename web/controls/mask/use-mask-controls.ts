// The mask type of the single selected node when it is a mask.
import { computed } from 'vue'
import type { MaskType } from '../../model/graph/nodes/node-types'
import { useEditor } from '../../canvas/editor-injection'
import { useSelectedNodes } from '../selection/use-selected-nodes'

export const MASK_TYPES: readonly MaskType[] = ['ALPHA', 'VECTOR', 'LUMINANCE']

export function useMaskControls() {
  const store = useEditor()
  const { node } = useSelectedNodes(store)
  const maskType = computed<MaskType>(() => node.value?.maskType ?? 'ALPHA')
  return {
    active: computed(() => node.value?.isMask === true),
    maskType,
    setMaskType(type: MaskType): void {
      const current = node.value
      if (current?.isMask && type !== maskType.value) store.updateNodeWithUndo(current.id, { maskType: type }, 'Change mask type')
    },
  }
}
