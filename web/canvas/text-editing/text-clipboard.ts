// Plain text in and out of the edited text: the text field's own clipboard events where the page gets them, the
// system clipboard (the desktop plugin or the browser's asynchronous clipboard) for menu-driven copy and paste.
import { isDesktopHost } from '../../platform/host/host'
import { readText, writeSystemText } from '../../platform/plugins/clipboard'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { activeTextEditor, type TextEditOperations, type TextInputStore } from './text-edit-operations'

interface TextClipboardOptions {
  store: TextInputStore
  operations: Pick<TextEditOperations, 'getEditingNode' | 'insertText' | 'deleteText'>
  resetBlink(): void
}

async function readSystemText(): Promise<string | null> {
  if (isDesktopHost()) return readText()
  return navigator.clipboard.readText()
}

export function useTextClipboard({ store, operations, resetBlink }: TextClipboardOptions) {
  const selectedText = () => activeTextEditor(store)?.getSelectedText() ?? ''

  function cutSelection(node: SceneNode): void {
    operations.deleteText(node, false)
    resetBlink()
  }

  function insertPasted(text: string, node: SceneNode): void {
    if (!text) return
    operations.insertText(text, node)
    resetBlink()
  }

  return {
    handleCopy(): void {
      const text = selectedText()
      if (text) void writeSystemText(text).catch((error: unknown) => console.warn('Clipboard write failed:', error))
    },
    handleCut(node: SceneNode): void {
      const text = selectedText()
      if (!text) return
      void writeSystemText(text).catch((error: unknown) => console.warn('Clipboard write failed:', error))
      cutSelection(node)
    },
    /** The text goes in only when the same node is still edited once the read resolves. */
    async handlePaste(node: SceneNode): Promise<void> {
      let text: string | null
      try {
        text = await readSystemText()
      } catch (error) {
        console.warn('Clipboard access denied:', error)
        return
      }
      const current = operations.getEditingNode()
      if (text && current?.id === node.id) insertPasted(text, current)
    },
    /** The text field's own events: synchronous, so the edit cannot have moved meanwhile. */
    onClipboardEvent(event: ClipboardEvent): void {
      const node = operations.getEditingNode()
      if (!node || !event.clipboardData) return
      event.preventDefault()
      if (event.type === 'paste') return insertPasted(event.clipboardData.getData('text/plain'), node)
      const text = selectedText()
      if (!text) return
      event.clipboardData.setData('text/plain', text)
      if (event.type === 'cut') cutSelection(node)
    },
  }
}

export type TextClipboard = ReturnType<typeof useTextClipboard>
