// The Edit menu's clipboard entries and their keys: the edited text's own clipboard while a text is edited,
// else the layers through the clipboard adapter of the host.
import { pasteToReplace, renameSelection, runClipboardAction, type ClipboardAction } from '../../canvas/clipboard/clipboard-actions'
import { textEditCommandsFor } from '../../canvas/text-editing/text-edit-commands'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { canvasMenuMessages } from '../messages/namespaces/canvas-menu'
import { workspaceNotices } from '../shell/workspace-notices'

function runOnLayersOrText(store: EditorStore, action: ClipboardAction): void {
  const text = textEditCommandsFor(store)
  if (text) return text[action]()
  void runClipboardAction(store, action)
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
