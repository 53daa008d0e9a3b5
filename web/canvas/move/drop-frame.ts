// The container that dragged content would go into at a canvas point.
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { hitTestFrame } from '../../model/graph/tree/hit-test'

/** A dragged section only goes into another section or a page; `moving` are the dragged nodes (default: the selection). */
export function dropFrameAt(x: number, y: number, editor: Pick<EditorStore, 'graph' | 'state'>, moving: ReadonlySet<string> = editor.state.selectedIds): SceneNode | null {
  const { graph, state } = editor
  const frame = hitTestFrame(graph, x, y, moving, state.currentPageId)
  if (!frame) return null
  const draggingSection = [...moving].some((id) => graph.getNode(id)?.type === 'SECTION')
  if (draggingSection && frame.type !== 'SECTION' && frame.type !== 'CANVAS') return null
  return frame
}
