// Typing, deleting and composing in the edited text: each change goes to the node at once (no undo step until the
// edit is committed), the style runs following the characters, then the paragraph is laid out anew.
import type { EditorStore } from '../../model/editor/store/editor-store'
import { removeRangeFromRuns, shiftRunsForInsert } from '../../model/editor/text-editing/style-runs'
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import type { StyleRun } from '../../model/graph/nodes/text-types'
import { TextEditor } from './text-editor'

export type TextInputStore = Pick<EditorStore, 'state' | 'graph' | 'textEditing' | 'updateNodeWithUndo' | 'requestRender' | 'requestRepaint'>

/** The store's canvas text editor while it edits, else null. */
export function activeTextEditor(store: Pick<TextInputStore, 'textEditing'>): TextEditor | null {
  const editor = store.textEditing.textEditor
  return editor instanceof TextEditor && editor.isActive ? editor : null
}

interface CompositionSnapshot {
  baseText: string
  baseRuns: StyleRun[]
  cursor: number
  selectionAnchor: number | null
  start: number
  end: number
}

export function useTextEditOperations(store: TextInputStore) {
  let snapshot: CompositionSnapshot | null = null

  /** The node being edited, when the canvas editor edits it. */
  function getEditingNode(): SceneNode | null {
    const editor = activeTextEditor(store)
    const id = store.state.editingTextId
    if (!editor || id === null || editor.editedNodeId !== id) return null
    return store.graph.getNode(id) ?? null
  }

  /** A self-sizing text follows its text while it is typed, as the commit will size it. */
  function fitBox(editor: TextEditor, node: SceneNode): void {
    const size = editor.measuredSize()
    if (!size) return
    const changes: NodeChanges = {}
    if (node.textAutoResize === 'WIDTH_AND_HEIGHT' && size.width > 0 && size.width !== node.width) changes.width = size.width
    if ((node.textAutoResize === 'HEIGHT' || node.textAutoResize === 'WIDTH_AND_HEIGHT') && size.height > 0 && size.height !== node.height) changes.height = size.height
    if (Object.keys(changes).length === 0) return
    store.textEditing.updateTextEditNode(node.id, changes)
    editor.rebuildParagraph(store.graph.getNode(node.id) ?? node)
  }

  function apply(editor: TextEditor, node: SceneNode, styleRuns?: StyleRun[]): void {
    const text = editor.edit?.text ?? ''
    store.textEditing.updateTextEditNode(node.id, styleRuns ? { text, styleRuns } : { text })
    const updated = store.graph.getNode(node.id) ?? node
    editor.rebuildParagraph(updated)
    fitBox(editor, updated)
    store.requestRender()
  }

  function insertText(text: string, node: SceneNode): void {
    const editor = activeTextEditor(store)
    const edit = editor?.edit
    if (!editor || !edit) return
    const range = edit.selectionRange()
    const runs = range ? shiftRunsForInsert(removeRangeFromRuns(node.styleRuns, range[0], range[1] - range[0]), range[0], text.length) : shiftRunsForInsert(node.styleRuns, edit.cursor, text.length)
    edit.insert(text)
    apply(editor, node, runs)
  }

  function deleteText(node: SceneNode, forward: boolean): void {
    const editor = activeTextEditor(store)
    const edit = editor?.edit
    const range = edit?.deletionRange(forward)
    if (!editor || !edit || !range) return
    const runs = removeRangeFromRuns(node.styleRuns, range[0], range[1] - range[0])
    edit.remove(forward)
    apply(editor, node, runs)
  }

  /** Each update of a composition replaces the text the previous one put in. */
  function replaceComposedText(text: string, node: SceneNode): void {
    const editor = activeTextEditor(store)
    const edit = editor?.edit
    if (!editor || !edit) return
    if (!snapshot) {
      const [start, end] = edit.selectionRange() ?? [edit.cursor, edit.cursor]
      snapshot = { baseText: edit.text, baseRuns: node.styleRuns.map((run) => ({ ...run })), cursor: edit.cursor, selectionAnchor: edit.selectionAnchor, start, end }
    }
    const { baseText, baseRuns, start, end } = snapshot
    edit.text = baseText.slice(0, start) + text + baseText.slice(end)
    edit.cursor = start + text.length
    edit.selectionAnchor = null
    apply(editor, node, shiftRunsForInsert(removeRangeFromRuns(baseRuns, start, end - start), start, text.length))
  }

  function restoreComposition(node: SceneNode): void {
    const editor = activeTextEditor(store)
    const edit = editor?.edit
    if (!editor || !edit || !snapshot) return
    edit.text = snapshot.baseText
    edit.cursor = snapshot.cursor
    edit.selectionAnchor = snapshot.selectionAnchor
    const runs = snapshot.baseRuns
    snapshot = null
    apply(editor, node, runs)
  }

  function finishComposition(): void {
    snapshot = null
  }

  return { getEditingNode, insertText, deleteText, replaceComposedText, restoreComposition, finishComposition }
}

export type TextEditOperations = ReturnType<typeof useTextEditOperations>
