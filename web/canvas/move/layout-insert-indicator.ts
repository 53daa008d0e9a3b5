// Where dragged nodes would land among the flow children of an auto-layout frame, as a line to draw.
import type { LayoutInsertIndicator } from '../../model/editor/editor-state'
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { resolvedDirection } from '../../render/layout/compute-layout'

type IndicatorEditor = Pick<EditorStore, 'graph' | 'state' | 'setLayoutInsertIndicator'>

interface Span {
  start: number
  end: number
}

/** Sets the indicator for the frame, or clears it when the drop would leave the order as it is. */
export function updateLayoutInsertIndicator(frame: SceneNode, x: number, y: number, editor: IndicatorEditor, excluded: ReadonlySet<string> = editor.state.selectedIds): void {
  const { graph } = editor
  const children = frame.childIds.flatMap((id) => (excluded.has(id) ? [] : (graph.getNode(id) ?? [])))
  const flow = children.filter((child) => child.layoutPositioning !== 'ABSOLUTE')
  const horizontal = frame.layoutMode === 'HORIZONTAL'
  const rtl = horizontal && resolvedDirection(graph, frame) === 'RTL'
  const pointer = horizontal ? x : y
  const spans: Span[] = flow.map((child) => {
    const at = graph.getAbsolutePosition(child.id)
    const start = horizontal ? at.x : at.y
    return { start, end: start + (horizontal ? child.width : child.height) }
  })
  const after = spans.findIndex((span) => (rtl ? pointer > (span.start + span.end) / 2 : pointer < (span.start + span.end) / 2))
  const flowIndex = after < 0 ? flow.length : after

  let index = 0
  let flowCount = 0
  for (const child of children) {
    if (child.layoutPositioning === 'ABSOLUTE') {
      index++
      continue
    }
    if (flowCount + 1 > flowIndex) break
    index++
    flowCount++
  }

  const [onlyId] = excluded
  if (excluded.size === 1 && onlyId !== undefined && frame.childIds.includes(onlyId) && frame.childIds.indexOf(onlyId) === index) {
    editor.setLayoutInsertIndicator(null)
    return
  }

  const origin = graph.getAbsolutePosition(frame.id)
  const spacing = frame.itemSpacing
  let along: number
  const first = spans[0]
  const last = spans.at(-1)
  if (!first || !last) along = horizontal ? (rtl ? origin.x + frame.width - frame.paddingRight : origin.x + frame.paddingLeft) : origin.y + frame.paddingTop
  else if (flowIndex === 0) along = rtl ? first.end + spacing / 2 : first.start - spacing / 2
  else if (flowIndex === spans.length) along = rtl ? last.start - spacing / 2 : last.end + spacing / 2
  else {
    const before = spans[flowIndex - 1]!
    const next = spans[flowIndex]!
    along = rtl ? (before.start + next.end) / 2 : (before.end + next.start) / 2
  }
  const across = horizontal ? origin.y + frame.paddingTop : origin.x + frame.paddingLeft
  const length = horizontal ? frame.height - frame.paddingTop - frame.paddingBottom : frame.width - frame.paddingLeft - frame.paddingRight
  const indicator: LayoutInsertIndicator = {
    parentId: frame.id,
    index,
    x: horizontal ? along : across,
    y: horizontal ? across : along,
    length,
    direction: horizontal ? 'VERTICAL' : 'HORIZONTAL',
  }
  // Pointer moves that keep the same line draw nothing.
  if (!sameIndicator(indicator, editor.state.layoutInsertIndicator)) editor.setLayoutInsertIndicator(indicator)
}

function sameIndicator(a: LayoutInsertIndicator, b: LayoutInsertIndicator | null): boolean {
  return !!b && a.parentId === b.parentId && a.index === b.index && a.x === b.x && a.y === b.y && a.length === b.length && a.direction === b.direction
}
