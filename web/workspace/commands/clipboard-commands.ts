// The Edit menu's clipboard entries and their keys: the edited text's own clipboard while a text is edited,
// else the layers through the clipboard adapter of the host.
import { pasteToReplace, renameSelection, runClipboardAction, type ClipboardAction } from '../../canvas/clipboard/clipboard-actions'
import { textEditCommandsFor } from '../../canvas/text-editing/text-edit-commands'
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { Point } from '../../model/graph/nodes/basic-types'
import { canvasMenuMessages } from '../messages/namespaces/canvas-menu'
import { workspaceNotices } from '../shell/workspace-notices'

/** Copy, cut or paste of layers; a copy the clipboard refused is said (an empty paste is not: it may hold text). */
async function runOnLayers(store: EditorStore, action: ClipboardAction, point: Point | null = null): Promise<void> {
  const selected = store.state.selectedIds.size > 0
  if (!(await runClipboardAction(store, action, point)) && action !== 'paste' && selected) {
    workspaceNotices().error(canvasMenuMessages.get().clipboardBlocked)
  }
}

function runOnLayersOrText(store: EditorStore, action: ClipboardAction): void {
  const text = textEditCommandsFor(store)
  if (text) return text[action]()
  void runOnLayers(store, action)
}

/** Paste of layers at a canvas point (the canvas menu's "paste here"). */
export function pasteHere(store: EditorStore, point: Point | null): Promise<void> {
  return runOnLayers(store, 'paste', point)
}

async function replaceWithClipboard(store: EditorStore): Promise<void> {
  const result = await pasteToReplace(store)
  const texts = canvasMenuMessages.get()
  if (result === 'no-design-data') workspaceNotices().error(texts.noDesignData)
  else if (result === 'blocked') workspaceNotices().error(texts.clipboardBlocked)
}

export const CLIPBOARD_MENU_ACTIONS: Readonly<Record<string, (store: EditorStore) => void>> = {
  copy: (store) => runOnLayersOrText(store, 'copy'),
  cut: (store) => runOnLayersOrText(store, 'cut'),
  paste: (store) => runOnLayersOrText(store, 'paste'),
  'paste-to-replace': (store) => void replaceWithClipboard(store),
  'selection.rename': (store) => renameSelection(store),
}
