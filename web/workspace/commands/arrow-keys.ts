// Arrow keys nudge the selection; browser shortcuts the editor uses are kept from the browser.
import type { EditorStore } from '../../model/editor/store/editor-store'
import { pathHasTextEntry } from './key-suppression'

const BLOCKED_WITH_ALT = new Set(['KeyB', 'KeyK'])
const BLOCKED = new Set(
  'Backslash BracketLeft BracketRight Digit0 Digit1 Digit2 KeyA KeyB KeyD KeyE KeyG KeyH KeyJ KeyK KeyL KeyN KeyO KeyS KeyT KeyW KeyY KeyZ'.split(' '),
)
const ARROWS: Record<string, [number, number]> = { ArrowUp: [0, -1], ArrowDown: [0, 1], ArrowLeft: [-1, 0], ArrowRight: [1, 0] }

export function handleArrowAndBrowserKeys(event: KeyboardEvent, store: EditorStore): void {
  if (pathHasTextEntry(event) || store.state.editingTextId !== null) return
  if (event.metaKey || event.ctrlKey) {
    if ((event.altKey ? BLOCKED_WITH_ALT : BLOCKED).has(event.code)) event.preventDefault()
    return
  }
  if (event.altKey) return
  const vector = ARROWS[event.code]
  if (!vector || store.state.selectedIds.size === 0) return
  const step = event.shiftKey ? 10 : 1
  store.nudgeSelected(vector[0] * step, vector[1] * step)
  event.preventDefault()
}
