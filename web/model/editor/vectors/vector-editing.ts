// Vector node editing and the pen, as one set of editor operations.
import type { EditorContext } from '../editor-context'
import type { NodeUpdates } from '../node-updates/node-updates'
import { createNodeEditMode } from './node-edit-mode'
import { createNodeEditOperations } from './node-edit-operations'
import { getLiveNetwork, getNodeEditState, setNodeEditNetwork } from './node-edit-state'
import { createPenPath } from './pen-path'
import { createPenResume } from './pen-resume'

export function createVectorEditing(ctx: EditorContext, updates: Pick<NodeUpdates, 'updateNodeWithUndo'>) {
  const mode = createNodeEditMode(ctx, updates)
  return {
    getNodeEditState: () => getNodeEditState(ctx.state),
    getLiveNetwork,
    setNodeEditNetwork,
    ...mode,
    ...createNodeEditOperations(ctx, mode),
    ...createPenPath(ctx, updates),
    ...createPenResume(ctx),
  }
}

export type VectorEditing = ReturnType<typeof createVectorEditing>
