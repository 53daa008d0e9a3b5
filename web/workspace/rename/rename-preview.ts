// The bulk-rename preview follows the fields only after typing pauses: a pattern that is slow on the
// selection's names runs once per pause, never on each keystroke.
import { watchDebounced } from '@vueuse/core'
import { shallowRef, type ShallowRef } from 'vue'
import type { RenamePreview } from '../../model/editor/operations/rename'
import type { RenameRule } from '../../model/editor/operations/rename-pattern'

export const RENAME_PREVIEW_DELAY_MS = 150

export function useRenamePreview(preview: (rule: RenameRule) => RenamePreview, rule: () => RenameRule | null): ShallowRef<RenamePreview | null> {
  const result = shallowRef<RenamePreview | null>(null)
  watchDebounced(
    rule,
    (next) => {
      result.value = next ? preview(next) : null
    },
    { debounce: RENAME_PREVIEW_DELAY_MS, immediate: true, deep: true },
  )
  return result
}
