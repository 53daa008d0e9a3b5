// Where a node drawn with a shape tool goes: into the frame drawn on, as in any design tool.
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { hitTestFrame } from '../../model/graph/tree/hit-test'

/** Frames that take what is drawn on them; a group's content is its members, a section holds frames. */
const DRAWN_INTO: ReadonlySet<string> = new Set(['FRAME', 'COMPONENT'])

const takesDrawing = (node: SceneNode) => DRAWN_INTO.has(node.type) && node.layoutMode === 'NONE' && !node.locked

/**
 * The innermost frame under the point that takes a drawing, outside every instance (whose children are its
 * component's) and without auto layout (which would move the new node into its flow); else the current page.
 * Sections stay where they are drawn.
 */
export function drawParentId(editor: Pick<EditorStore, 'graph' | 'state'>, tool: string, x: number, y: number): string {
  const { graph, state } = editor
  const page = state.currentPageId
  if (tool === 'SECTION') return page
  let found: string = page
  const seen = new Set<string>()
  for (let node = hitTestFrame(graph, x, y, new Set(), page); node && node.id !== page && !seen.has(node.id); node = graph.getNode(node.parentId ?? '') ?? null) {
    seen.add(node.id)
    if (node.type === 'INSTANCE') found = page
    else if (found === page && takesDrawing(node)) found = node.id
  }
  return found
}
