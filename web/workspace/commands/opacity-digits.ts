// Digits typed on the canvas set the selection's opacity; digits typed in quick succession form one value and one undo step.
import { parseOpacityDigits } from '../../model/editor/node-updates/opacity'
import type { EditorStore } from '../../model/editor/store/editor-store'

export const OPACITY_DIGIT_WINDOW_MS = 800

export interface OpacityDigitSink {
  setOpacityTarget(value: number, coalesceKey?: string): void
  runCommand(id: string): void
}

export function createOpacityDigits(store: () => EditorStore, sink: OpacityDigitSink) {
  let digits = ''
  let selectionKey = ''
  let coalesceKey = ''
  let timer: ReturnType<typeof setTimeout> | undefined

  function reset(): void {
    digits = ''
    selectionKey = ''
    coalesceKey = ''
  }

  function type(digit: string): void {
    const ids = [...store().state.selectedIds]
    if (ids.length === 0) return
    const key = ids.sort().join('\0')
    if (key !== selectionKey) digits = ''
    if (digits === '') {
      selectionKey = key
      coalesceKey = crypto.randomUUID()
    }
    digits = (digits + digit).slice(-3)
    sink.setOpacityTarget(parseOpacityDigits(digits), coalesceKey)
    sink.runCommand('selection.setOpacity')
    clearTimeout(timer)
    timer = setTimeout(reset, OPACITY_DIGIT_WINDOW_MS)
  }

  return {
    type,
    dispose(): void {
      clearTimeout(timer)
      reset()
    },
  }
}
