// Dragging rows of the layer tree: a layer goes above or below another row, or into a container row as
// its last child. Rows register while mounted; one monitor per tree performs the drops.
import { combine } from '@atlaskit/pragmatic-drag-and-drop/combine'
import { draggable, dropTargetForElements, monitorForElements } from '@atlaskit/pragmatic-drag-and-drop/element/adapter'
import { attachInstruction, extractInstruction, type Instruction } from '@atlaskit/pragmatic-drag-and-drop-hitbox/tree-item'
import { onScopeDispose, ref } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'

export interface LayerRowData {
  id: string
  level: number
  hasChildren: boolean
}

export interface LayerTreeDropOptions {
  editor: EditorStore
  /** Shows a container's children after a layer was put into it. */
  expand(id: string): void
  indentPerLevel?: number
}

type Placement = Exclude<Instruction['type'], 'instruction-blocked' | 'reparent'>

/** Where the dragged node lands for an instruction on the target row: its new parent and index; null when it cannot. */
export function layerDropDestination(editor: Pick<EditorStore, 'graph' | 'state'>, sourceId: string, targetId: string, placement: Placement): { parentId: string; index: number } | null {
  const graph = editor.graph
  const target = graph.getNode(targetId)
  if (!target || !graph.getNode(sourceId) || targetId === sourceId || graph.isDescendant(targetId, sourceId)) return null
  if (placement === 'make-child') {
    if (!graph.isContainer(targetId)) return null
    return { parentId: targetId, index: target.childIds.filter((id) => id !== sourceId).length }
  }
  const parentId = target.parentId ?? editor.state.currentPageId
  const parent = graph.getNode(parentId)
  if (!parent) return null
  const index = parent.childIds.filter((id) => id !== sourceId).indexOf(targetId)
  return { parentId, index: placement === 'reorder-below' ? index + 1 : index }
}

export function useLayerTreeDrops({ editor, expand, indentPerLevel = 16 }: LayerTreeDropOptions) {
  const draggingId = ref<string | null>(null)
  const instruction = ref<Instruction | null>(null)
  const instructionTargetId = ref<string | null>(null)
  const clear = () => {
    instruction.value = null
    instructionTargetId.value = null
  }

  const drop = (sourceId: string, targetId: string, found: Instruction | null) => {
    if (!found || found.type === 'instruction-blocked' || found.type === 'reparent') return
    const destination = layerDropDestination(editor, sourceId, targetId, found.type)
    if (!destination) return
    editor.structure.reorderChildWithUndo(sourceId, destination.parentId, destination.index)
    if (found.type === 'make-child') expand(targetId)
  }

  const stopMonitor = monitorForElements({
    canMonitor: ({ source }) => source.data.layerTree === editor,
    onDrop({ source, location }) {
      const target = location.current.dropTargets[0]
      const sourceId = source.data.id
      const targetId = target?.data.id
      try {
        if (target && typeof sourceId === 'string' && typeof targetId === 'string') drop(sourceId, targetId, extractInstruction(target.data))
      } finally {
        draggingId.value = null
        clear()
      }
    },
  })

  function setupDrag(element: HTMLElement, row: LayerRowData): () => void {
    const { id, level } = row
    const blocked = (): Instruction['type'][] => (editor.graph.isContainer(id) ? ['reparent'] : ['reparent', 'make-child'])
    return combine(
      draggable({
        element,
        getInitialData: () => ({ id, layerTree: editor }),
        onDragStart: () => void (draggingId.value = id),
      }),
      dropTargetForElements({
        element,
        canDrop: ({ source }) => source.data.layerTree === editor,
        getIsSticky: () => true,
        getData: ({ input }) =>
          attachInstruction({ id }, { element, input, currentLevel: level, indentPerLevel, mode: row.hasChildren ? 'expanded' : 'standard', block: blocked() }),
        onDrag({ self }) {
          const found = extractInstruction(self.data)
          instruction.value = found
          instructionTargetId.value = found ? id : null
        },
        onDragLeave: clear,
        onDrop: clear,
      }),
    )
  }

  onScopeDispose(stopMonitor)
  return { draggingId, instruction, instructionTargetId, setupDrag }
}
