// Bold, italic and underline from the Text menu: every selected text node, one undo step together.
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { textEditCommandsFor } from '../../canvas/text-editing/text-edit-commands'

const LABEL = 'Format text'

function formatSelectedText(store: EditorStore, changesFor: (first: SceneNode) => NodeChanges): void {
  const texts = store.getSelectedNodes().filter((node) => node.type === 'TEXT')
  if (texts.length === 0) return
  const changes = changesFor(texts[0]!)
  store.undo.runBatch(LABEL, () => texts.forEach((node) => store.updateNodeWithUndo(node.id, changes, LABEL)))
}

/** While a text is edited on the canvas, the edit's own toggle (on its selected characters) takes the entry. */
const inEditOr = (kind: 'bold' | 'italic' | 'underline', format: (store: EditorStore) => void) => (store: EditorStore) => {
  const edit = textEditCommandsFor(store)
  if (edit) edit.toggle(kind)
  else format(store)
}

export const TEXT_FORMAT_HANDLERS: Readonly<Record<string, (store: EditorStore) => void>> = {
  'text.bold': inEditOr('bold', (store) => formatSelectedText(store, (first) => ({ fontWeight: first.fontWeight >= 700 ? 400 : 700 }))),
  'text.italic': inEditOr('italic', (store) => formatSelectedText(store, (first) => ({ italic: !first.italic }))),
  'text.underline': inEditOr('underline', (store) =>
    formatSelectedText(store, (first) => ({ textDecoration: first.textDecoration === 'UNDERLINE' ? 'NONE' : 'UNDERLINE' })),
  ),
}
