// Constraints of the selected nodes: how each keeps its place when a non-auto-layout parent resizes.
import { computed } from 'vue'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { useEditor } from '../../canvas/editor-injection'
import { mergeValues, type MaybeMixed } from '../selection/mixed'

export type ConstraintValue = 'MIN' | 'MAX' | 'CENTER' | 'STRETCH' | 'SCALE'
export type ConstraintAxis = 'horizontal' | 'vertical'
export type PinSide = 'leading' | 'trailing'

const CONSTRAINED_PARENTS = new Set(['FRAME', 'COMPONENT', 'COMPONENT_SET', 'INSTANCE'])
const FIELD = { horizontal: 'horizontalConstraint', vertical: 'verticalConstraint' } as const

function isEligible(graph: SceneGraph, node: SceneNode): boolean {
  if (node.type === 'GROUP' || node.parentId === null) return false
  const parent = graph.getNode(node.parentId)
  if (!parent || !CONSTRAINED_PARENTS.has(parent.type)) return false
  return parent.layoutMode === 'NONE' || node.layoutPositioning === 'ABSOLUTE'
}

/** The value after pinning a side; additive pins keep the other side as it was. */
export function nextPin(current: MaybeMixed<ConstraintValue>, side: PinSide, additive: boolean): ConstraintValue {
  if (!additive) return side === 'leading' ? 'MIN' : 'MAX'
  let leading = current === 'MIN' || current === 'STRETCH'
  let trailing = current === 'MAX' || current === 'STRETCH'
  if (side === 'leading') leading = !leading
  else trailing = !trailing
  if (leading && trailing) return 'STRETCH'
  if (leading) return 'MIN'
  return trailing ? 'MAX' : 'CENTER'
}

export function useConstraintControls() {
  const editor = useEditor()
  const nodes = editor.selectedNodes
  const active = computed(() => nodes.value.length > 0 && nodes.value.every((node) => isEligible(editor.graph, node)))
  const horizontal = computed(() => mergeValues(nodes.value.map((node) => node.horizontalConstraint as ConstraintValue)))
  const vertical = computed(() => mergeValues(nodes.value.map((node) => node.verticalConstraint as ConstraintValue)))

  function setAxis(axis: ConstraintAxis, value: ConstraintValue): void {
    if (!active.value) return
    const label = `Change ${axis} constraint`
    const ids = nodes.value.map((node) => node.id)
    const write = () => ids.forEach((id) => editor.updateNodeWithUndo(id, { [FIELD[axis]]: value }, label))
    if (ids.length > 1) editor.undo.runBatch(label, write)
    else write()
  }

  return {
    active,
    isMulti: computed(() => nodes.value.length > 1),
    horizontal,
    vertical,
    setAxis,
    setCenter: (axis: ConstraintAxis) => setAxis(axis, 'CENTER'),
    togglePin(axis: ConstraintAxis, side: PinSide, additive: boolean) {
      const current = axis === 'horizontal' ? horizontal.value : vertical.value
      setAxis(axis, nextPin(current, side, additive))
    },
  }
}
