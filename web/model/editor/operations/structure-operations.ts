// The editor's structure module: nesting, stacking, visibility, names and pages of nodes.
import type { NodeOutlineService } from '../services/node-outlines'
import { createBooleanOperations } from './boolean-operation'
import { createChildOrderOperations } from './child-order'
import { createFlattenOperations } from './flatten'
import { createMoveOperations } from './move-nodes'
import { createRenameOperations } from './rename'
import { createStackingOperations } from './stacking-order'
import { isTopLevel, type StructureContext } from './structure-rules'
import { createUngroupOperations } from './ungroup'
import { createVisibilityLockOperations } from './visibility-lock'
import { createWrapOperations } from './wrap'

export function createStructureOperations(ctx: StructureContext, outlines: NodeOutlineService | null) {
  return {
    isTopLevel: (parentId: string | null | undefined) => isTopLevel(ctx, parentId),
    ...createWrapOperations(ctx),
    ...createBooleanOperations(ctx, outlines),
    ...createFlattenOperations(ctx, outlines),
    ...createUngroupOperations(ctx),
    ...createChildOrderOperations(ctx),
    ...createStackingOperations(ctx),
    ...createVisibilityLockOperations(ctx),
    ...createMoveOperations(ctx),
    ...createRenameOperations(ctx),
  }
}

export type StructureOperations = ReturnType<typeof createStructureOperations>
