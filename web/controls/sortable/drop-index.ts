// Where a dropped row lands: the drag-and-drop library's reorder rule over the list's current order.
import { getReorderDestinationIndex } from '@atlaskit/pragmatic-drag-and-drop-hitbox/util/get-reorder-destination-index'
import type { Axis, Instruction } from '@atlaskit/pragmatic-drag-and-drop-hitbox/list-item'

export const isReorder = (instruction: Instruction | null): instruction is Instruction =>
  !!instruction && !instruction.blocked && (instruction.operation === 'reorder-before' || instruction.operation === 'reorder-after')

/** The new index of the source row, or null when the drop moves nothing. */
export function dropIndex(ids: readonly string[], sourceId: string, targetId: string, instruction: Instruction | null, axis: Axis): number | null {
  if (sourceId === targetId || !isReorder(instruction)) return null
  const startIndex = ids.indexOf(sourceId)
  const after = instruction.operation === 'reorder-after'
  const closestEdgeOfTarget = axis === 'vertical' ? (after ? 'bottom' : 'top') : after ? 'right' : 'left'
  const index = getReorderDestinationIndex({ startIndex, indexOfTarget: ids.indexOf(targetId), closestEdgeOfTarget, axis })
  return index === startIndex ? null : index
}
