// The editor's variables module: collections, variables and modes with undo.
import { createVariableModeOperations } from './variable-modes'
import { createVariableRecordOperations, type VariablesContext } from './variable-records'

export function createVariableOperations(ctx: VariablesContext) {
  return { ...createVariableRecordOperations(ctx), ...createVariableModeOperations(ctx) }
}

export type VariableOperations = ReturnType<typeof createVariableOperations>
