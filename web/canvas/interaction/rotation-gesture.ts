// Rotating the single selected node by its knob or a corner zone: moves show a preview angle only,
// the release writes it with one "Rotate" step.
import type { EditorStore } from '../../model/editor/store/editor-store'
import { assertNodesEditable } from '../../model/graph/components/library-guard'
import { absoluteGeometry } from '../../model/graph/tree/transform'
import { handleZoom } from '../tools/pointer-targets'
import { rotationKnobHit, rotationZoneAt } from '../tools/transform-handles'

export interface RotateDrag {
  type: 'rotate'
  nodeId: string
  centerX: number
  centerY: number
  startAngle: number
  origRotation: number
}

const SHIFT_STEP = 15
const degrees = (radians: number) => (radians * 180) / Math.PI

/** An angle in [−180, 180). */
export function normalizeAngle(angle: number): number {
  return (((angle + 180) % 360) + 360) % 360 - 180
}

export function tryStartRotation(x: number, y: number, editor: EditorStore): RotateDrag | null {
  if (editor.state.selectedIds.size !== 1) return null
  const [id] = editor.state.selectedIds
  const node = editor.graph.getNode(id ?? '')
  if (!node || node.locked) return null
  const zoom = handleZoom(editor)
  if (!rotationKnobHit(x, y, node, editor.graph, zoom) && !rotationZoneAt(x, y, node, editor.graph, zoom)) return null
  assertNodesEditable(editor.graph, [node.id])
  const { centerX, centerY } = absoluteGeometry(node, editor.graph)
  return { type: 'rotate', nodeId: node.id, centerX, centerY, startAngle: degrees(Math.atan2(y - centerY, x - centerX)), origRotation: node.rotation }
}

export function updateRotation(drag: RotateDrag, x: number, y: number, stepped: boolean, editor: EditorStore): void {
  const delta = normalizeAngle(degrees(Math.atan2(y - drag.centerY, x - drag.centerX)) - drag.startAngle)
  let angle = drag.origRotation + delta
  if (stepped) angle = Math.round(angle / SHIFT_STEP) * SHIFT_STEP
  editor.setRotationPreview({ nodeId: drag.nodeId, angle: normalizeAngle(angle) })
}

export function finishRotation(drag: RotateDrag, editor: EditorStore): void {
  const preview = editor.state.rotationPreview
  if (!preview) return
  editor.setRotationPreview(null)
  if (!editor.graph.getNode(drag.nodeId)) return
  editor.updateNode(drag.nodeId, { rotation: preview.angle })
  editor.commits.commitRotation(drag.nodeId, drag.origRotation)
}
