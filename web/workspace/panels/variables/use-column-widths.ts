// Widths of the variables table's columns, changed by dragging a header's handle; a double click resets one.
import { reactive } from 'vue'

export interface ColumnLimits {
  initial: number
  min: number
  max: number
}

export const NAME_COLUMN: ColumnLimits = { initial: 200, min: 120, max: 400 }
export const MODE_COLUMN: ColumnLimits = { initial: 200, min: 120, max: 500 }
export const ACTIONS_WIDTH = 36

export function useColumnWidths() {
  const widths = reactive(new Map<string, number>())
  const width = (id: string, limits: ColumnLimits) => widths.get(id) ?? limits.initial

  return {
    width,
    /** Follows the pointer from a press on the column's handle until it is released. */
    startResize(event: PointerEvent, id: string, limits: ColumnLimits): void {
      const handle = event.currentTarget as HTMLElement
      const startX = event.clientX
      const startWidth = width(id, limits)
      handle.setPointerCapture?.(event.pointerId)
      const move = (moved: PointerEvent) => widths.set(id, Math.min(limits.max, Math.max(limits.min, startWidth + moved.clientX - startX)))
      const end = () => {
        handle.removeEventListener('pointermove', move)
        handle.removeEventListener('pointerup', end)
        handle.removeEventListener('pointercancel', end)
      }
      handle.addEventListener('pointermove', move)
      handle.addEventListener('pointerup', end)
      handle.addEventListener('pointercancel', end)
    },
    reset: (id: string) => void widths.delete(id),
  }
}
