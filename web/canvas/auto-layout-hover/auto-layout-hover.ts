// Which part of the selected auto-layout frame's layout lies under the pointer: a gap, a padding band,
// a child or the frame itself. All distances are canvas units.
import type { AutoLayoutHover } from '../../model/editor/editor-state'
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { SceneNode } from '../../model/graph/nodes/node-types'

export type PaddingSide = 'top' | 'right' | 'bottom' | 'left'

const VALUE_ZONE = 8
const GAP_SLACK = 12
const EDGE_ZONE = 20
const SIDES: readonly PaddingSide[] = ['top', 'bottom', 'left', 'right']

export const PADDING_FIELDS = { top: 'paddingTop', right: 'paddingRight', bottom: 'paddingBottom', left: 'paddingLeft' } as const

const hover = (nodeId: string, kind: string, extra: { side?: PaddingSide; index?: number } = {}): AutoLayoutHover => ({
  nodeId, kind, side: extra.side ?? null, index: extra.index ?? -1,
})

/** The middle of a padding band, in the frame's own coordinates. */
export function paddingBandMiddle(frame: SceneNode, side: PaddingSide): { x: number; y: number } {
  switch (side) {
    case 'top': return { x: frame.width / 2, y: frame.paddingTop / 2 }
    case 'bottom': return { x: frame.width / 2, y: frame.height - frame.paddingBottom / 2 }
    case 'left': return { x: frame.paddingLeft / 2, y: frame.height / 2 }
    case 'right': return { x: frame.width - frame.paddingRight / 2, y: frame.height / 2 }
  }
}

function inEdgeZone(frame: SceneNode, side: PaddingSide, x: number, y: number): boolean {
  const zone = Math.min(frame[PADDING_FIELDS[side]], EDGE_ZONE)
  switch (side) {
    case 'top': return y <= zone
    case 'bottom': return y >= frame.height - zone
    case 'left': return x <= zone
    case 'right': return x >= frame.width - zone
  }
}

function gapAt(frame: SceneNode, flow: readonly SceneNode[], x: number, y: number): AutoLayoutHover | null {
  if (flow.length < 2 || frame.itemSpacing <= 0) return null
  const horizontal = frame.layoutMode === 'HORIZONTAL'
  const [along, across] = horizontal ? [x, y] : [y, x]
  const bandStart = horizontal ? frame.paddingTop : frame.paddingLeft
  const bandEnd = horizontal ? frame.height - frame.paddingBottom : frame.width - frame.paddingRight
  if (across < bandStart || across > bandEnd) return null
  for (let j = 0; j + 1 < flow.length; j++) {
    const first = flow[j]!
    const second = flow[j + 1]!
    const a = horizontal ? first.x + first.width : first.y + first.height
    const b = horizontal ? second.x : second.y
    if (b < a) continue
    if (Math.abs(along - (a + b) / 2) <= VALUE_ZONE && Math.abs(across - (bandStart + bandEnd) / 2) <= VALUE_ZONE) return hover(frame.id, 'spacing-value', { index: j })
    if (along >= a - GAP_SLACK && along <= b + GAP_SLACK) return hover(frame.id, 'spacing', { index: j })
  }
  return null
}

export function autoLayoutHoverAt(cx: number, cy: number, editor: Pick<EditorStore, 'graph' | 'state'>): AutoLayoutHover | null {
  const { graph, state } = editor
  if (state.selectedIds.size !== 1) return null
  const [id] = state.selectedIds
  const frame = graph.getNode(id ?? '')
  if (!frame || (frame.layoutMode !== 'HORIZONTAL' && frame.layoutMode !== 'VERTICAL')) return null
  const origin = graph.getAbsolutePosition(frame.id)
  const x = cx - origin.x
  const y = cy - origin.y
  if (x < 0 || y < 0 || x > frame.width || y > frame.height) return null
  const flow = frame.childIds.flatMap((childId) => {
    const child = graph.getNode(childId)
    return child && child.visible && child.layoutPositioning !== 'ABSOLUTE' ? [child] : []
  })
  const gap = gapAt(frame, flow, x, y)
  if (gap) return gap
  for (const side of SIDES) {
    if (frame[PADDING_FIELDS[side]] <= 0) continue
    const middle = paddingBandMiddle(frame, side)
    if (Math.abs(x - middle.x) <= VALUE_ZONE && Math.abs(y - middle.y) <= VALUE_ZONE) return hover(frame.id, 'padding-value', { side })
    if (inEdgeZone(frame, side, x, y)) return hover(frame.id, 'padding', { side })
  }
  const index = flow.findIndex((child) => x >= child.x && x <= child.x + child.width && y >= child.y && y <= child.y + child.height)
  return index >= 0 ? hover(frame.id, 'children', { index }) : hover(frame.id, 'frame')
}
