// The editor's arrangement module: mirror, rotate, align and distribute, and where new content goes.
import { createAlignDistributeOperations } from './align-distribute'
import { createFlipRotateOperations } from './flip-rotate'
import { getInsertionParentId } from './insertion-parent'
import type { StructureContext } from './structure-rules'

export function createArrangementOperations(ctx: StructureContext) {
  return {
    ...createFlipRotateOperations(ctx),
    ...createAlignDistributeOperations(ctx),
    getInsertionParentId: () => getInsertionParentId(ctx.graph, ctx.state),
  }
}

export type ArrangementOperations = ReturnType<typeof createArrangementOperations>
