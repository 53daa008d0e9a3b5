// Reordering list rows by dragging: rows register their elements, one monitor applies the drop.
import { combine } from '@atlaskit/pragmatic-drag-and-drop/combine'
import { draggable, dropTargetForElements, monitorForElements } from '@atlaskit/pragmatic-drag-and-drop/element/adapter'
import { attachInstruction, extractInstruction, type Axis, type Instruction } from '@atlaskit/pragmatic-drag-and-drop-hitbox/list-item'
import { onScopeDispose, ref } from 'vue'
import { dropIndex, isReorder } from './drop-index'

export interface SortableListOptions<T> {
  items: () => readonly T[]
  onMove: (id: string, index: number) => void
  axis?: Axis
  getId?: (item: T) => string
}

interface Registration {
  element: HTMLElement
  end: () => void
}

export function useSortableList<T>(options: SortableListOptions<T>) {
  const axis = options.axis ?? 'vertical'
  const getId = options.getId ?? ((item: T) => (item as { id: string }).id)
  const draggingId = ref<string | null>(null)
  const instruction = ref<Instruction | null>(null)
  const instructionTargetId = ref<string | null>(null)
  const registrations = new Map<string, Registration>()

  const clearInstruction = () => {
    instruction.value = null
    instructionTargetId.value = null
  }

  const stopMonitor = monitorForElements({
    onDrop({ source, location }) {
      const target = location.current.dropTargets[0]
      const sourceId = source.data.id
      const targetId = target?.data.id
      if (target && typeof sourceId === 'string' && typeof targetId === 'string') {
        const index = dropIndex(options.items().map(getId), sourceId, targetId, extractInstruction(target.data), axis)
        if (index !== null) options.onMove(sourceId, index)
      }
      draggingId.value = null
      clearInstruction()
    },
  })

  function setupItem(element: HTMLElement | null, data: () => { id: string }): void {
    const { id } = data()
    const current = registrations.get(id)
    if (current && current.element === element) return
    current?.end()
    registrations.delete(id)
    if (!element) return
    const end = combine(
      draggable({
        element,
        getInitialData: () => ({ id }),
        onDragStart: () => void (draggingId.value = id),
        onDrop: () => void (draggingId.value = null),
      }),
      dropTargetForElements({
        element,
        canDrop: ({ source }) => source.data.id !== id,
        getIsSticky: () => true,
        getData: ({ input }) =>
          attachInstruction({ id }, { element, input, axis, operations: { 'reorder-before': 'available', 'reorder-after': 'available' } }),
        onDrag({ self }) {
          const found = extractInstruction(self.data)
          instruction.value = isReorder(found) ? found : null
          instructionTargetId.value = isReorder(found) ? id : null
        },
        onDragLeave: clearInstruction,
        onDrop: clearInstruction,
      }),
    )
    registrations.set(id, { element, end })
  }

  onScopeDispose(() => {
    stopMonitor()
    for (const registration of registrations.values()) registration.end()
    registrations.clear()
  })

  return { draggingId, instruction, instructionTargetId, setupItem }
}
