// Space held gives the hand tool for a while; releasing it brings back the tool that was active.
import type { ToolName } from '../../model/editor/editor-state'
import type { EditorStore } from '../../model/editor/store/editor-store'

/** `pointerHeld`: whether a mouse button is down; while the pen pulls a handle, Space moves its point instead. */
export function createSpaceHand(store: () => EditorStore, inputFocused: () => boolean, pointerHeld: () => boolean = () => false) {
  let remembered: ToolName | null = null

  function restore(): void {
    if (remembered === null) return
    store().setActiveTool(remembered)
    remembered = null
  }

  return {
    keydown(event: KeyboardEvent): void {
      if (event.code !== 'Space' || inputFocused() || store().state.editingTextId !== null) return
      if (event.metaKey || event.ctrlKey || event.altKey) return
      event.preventDefault()
      if (remembered !== null || store().state.activeTool === 'HAND') return
      if (store().state.activeTool === 'PEN' && pointerHeld()) return
      remembered = store().state.activeTool
      store().setActiveTool('HAND')
    },
    keyup(event: KeyboardEvent): void {
      if (event.code === 'Space') restore()
    },
    blur: restore,
    /** A tool chosen while Space is held stays after release. */
    forget(): void {
      remembered = null
    },
  }
}

export type SpaceHand = ReturnType<typeof createSpaceHand>
