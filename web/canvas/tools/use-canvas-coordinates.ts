// Screen, canvas and node-local coordinates of one canvas element, and the hit tests the pointer router uses.
import type { Ref } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { invert, mapPoint } from '../../model/graph/geometry/matrix'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { absoluteTransform } from '../../model/graph/tree/transform'
import type { CanvasHitFns } from './pointer-targets'

type LabelHits = Pick<CanvasHitFns, 'hitTestSectionTitle' | 'hitTestComponentLabel' | 'hitTestFrameTitle'>

export function useCanvasCoordinates(
  canvasRef: Ref<HTMLElement | null | undefined>,
  editor: EditorStore,
  hitTestSectionTitle: LabelHits['hitTestSectionTitle'],
  hitTestComponentLabel: LabelHits['hitTestComponentLabel'],
  hitTestFrameTitle: LabelHits['hitTestFrameTitle'],
) {
  function getCoords(event: { clientX: number; clientY: number }) {
    const element = canvasRef.value
    if (!element) return { sx: 0, sy: 0, cx: 0, cy: 0 }
    const rect = element.getBoundingClientRect()
    const sx = event.clientX - rect.left
    const sy = event.clientY - rect.top
    const { x: cx, y: cy } = editor.screenToCanvas(sx, sy)
    return { sx, sy, cx, cy }
  }

  function canvasToLocal(x: number, y: number, nodeId: string): { lx: number; ly: number } {
    const node = editor.graph.getNode(nodeId)
    const inverse = node ? invert(absoluteTransform(node, editor.graph)) : null
    const local = inverse ? mapPoint(inverse, { x, y }) : { x, y }
    return { lx: local.x, ly: local.y }
  }

  /** `hitTestAtPoint` already scopes to the entered container, forgets a deleted one, and needs a renderer. */
  const hitTestInScope = (x: number, y: number, deep: boolean): SceneNode | null => editor.hitTestAtPoint(x, y, deep)

  function isInsideContainerBounds(x: number, y: number, nodeId: string): boolean {
    const node = editor.graph.getNode(nodeId)
    if (!node) return false
    const { lx, ly } = canvasToLocal(x, y, nodeId)
    return lx >= 0 && ly >= 0 && lx <= node.width && ly <= node.height
  }

  const hitFns: CanvasHitFns = { hitTestInScope, isInsideContainerBounds, hitTestSectionTitle, hitTestComponentLabel, hitTestFrameTitle }
  return { getCoords, canvasToLocal, hitTestInScope, isInsideContainerBounds, hitFns }
}
