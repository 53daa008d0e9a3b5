// Nodes dragged wholly out of their frame or section leave it for the frame's parent, keeping their place.
import type { EditorStore } from '../../model/editor/store/editor-store'

export function pullOutOfFrames(ids: readonly string[], editor: Pick<EditorStore, 'graph' | 'state' | 'structure'>): void {
  const { graph } = editor
  for (const id of ids) {
    const node = graph.getNode(id)
    const parent = graph.getNode(node?.parentId ?? '')
    if (!node || !parent || editor.structure.isTopLevel(parent.id) || (parent.type !== 'FRAME' && parent.type !== 'SECTION')) continue
    const outside = node.x + node.width < 0 || node.x > parent.width || node.y + node.height < 0 || node.y > parent.height
    if (outside) graph.reparentNode(id, parent.parentId ?? editor.state.currentPageId)
  }
}
