// Editing a name in place in a panel row (layers, pages, collections, modes, the document name).
// Not the canvas label editor `useInlineRename`, which edits section and component labels on the canvas.
import { onClickOutside } from '@vueuse/core'
import { nextTick, ref, shallowRef } from 'vue'
import { inputValue } from '../input/input-events'

export function useRenameField(onCommit: (id: string, name: string) => void) {
  const editingId = ref<string | null>(null)
  const input = shallowRef<HTMLInputElement | null>(null)
  let originalName = ''
  let stopWatch: (() => void) | null = null

  function close(): void {
    editingId.value = null
    input.value = null
    stopWatch?.()
    stopWatch = null
  }

  return {
    editingId,
    start(id: string, name: string): void {
      editingId.value = id
      originalName = name
    },
    async focusInput(element: HTMLInputElement | null): Promise<void> {
      if (!element || element === input.value) return
      input.value = element
      stopWatch?.()
      stopWatch = onClickOutside(element, () => element.blur())
      await nextTick()
      element.focus()
      element.select()
    },
    commit(id: string, source: HTMLInputElement | Event): void {
      if (editingId.value !== id) return
      const name = (source instanceof Event ? inputValue(source) : source.value).trim()
      if (name !== '' && name !== originalName) onCommit(id, name)
      close()
    },
    cancel: close,
    /** Enter leaves the field, whose blur commits; Escape closes it without committing. */
    onKeydown(event: KeyboardEvent): void {
      if (event.key === 'Enter') (event.target as HTMLElement | null)?.blur()
      else if (event.key === 'Escape') close()
    },
  }
}
