// Bold, italic and underline while a text is edited: on the selected characters, else on the whole node; one undo
// step per toggle.
import { toggleBoldRuns, toggleDecorationRuns, toggleItalicRuns, BOLD_WEIGHT } from '../../model/editor/text-editing/style-runs'
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import type { StyleRun } from '../../model/graph/nodes/text-types'
import { activeTextEditor, type TextInputStore } from './text-edit-operations'

type RangeToggle = (node: SceneNode, start: number, end: number, length: number) => StyleRun[]

const TOGGLES: Readonly<Record<'bold' | 'italic' | 'underline', { label: string; range: RangeToggle; whole: (node: SceneNode) => NodeChanges }>> = {
  bold: {
    label: 'Toggle bold',
    range: (node, start, end, length) => toggleBoldRuns(node.styleRuns, start, end, node.fontWeight, length).runs,
    whole: (node) => ({ fontWeight: node.fontWeight >= BOLD_WEIGHT ? 400 : BOLD_WEIGHT }),
  },
  italic: {
    label: 'Toggle italic',
    range: (node, start, end, length) => toggleItalicRuns(node.styleRuns, start, end, node.italic, length).runs,
    whole: (node) => ({ italic: !node.italic }),
  },
  underline: {
    label: 'Toggle underline',
    range: (node, start, end, length) => toggleDecorationRuns(node.styleRuns, start, end, 'UNDERLINE', node.textDecoration, length).runs,
    whole: (node) => ({ textDecoration: node.textDecoration === 'UNDERLINE' ? 'NONE' : 'UNDERLINE' }),
  },
}

export type TextStyleToggle = keyof typeof TOGGLES

export function useTextStyleToggles(store: TextInputStore) {
  function toggle(kind: TextStyleToggle, node: SceneNode): void {
    const editor = activeTextEditor(store)
    const edit = editor?.edit
    if (!editor || !edit) return
    const { label, range, whole } = TOGGLES[kind]
    const selected = edit.selectionRange()
    store.updateNodeWithUndo(node.id, selected ? { styleRuns: range(node, selected[0], selected[1], edit.text.length) } : whole(node), label)
    editor.rebuildParagraph(store.graph.getNode(node.id) ?? node)
    store.requestRender()
  }
  return {
    toggleBold: (node: SceneNode) => toggle('bold', node),
    toggleItalic: (node: SceneNode) => toggle('italic', node),
    toggleUnderline: (node: SceneNode) => toggle('underline', node),
    toggle,
  }
}
