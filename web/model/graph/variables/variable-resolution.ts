import type { Color } from '../nodes/basic-types'
import { hasKey } from '../nodes/dict'
import type { SceneGraph } from '../tree/scene-graph'
import { getActiveModeId, getNodeVariableModeId } from './variable-modes'
import type { VariableAlias, VariableValue } from './variable-types'

/** A variable value with aliases followed. */
export type ResolvedVariableValue = Exclude<VariableValue, VariableAlias>

export function isVariableAlias(value: unknown): value is VariableAlias {
  return typeof value === 'object' && value !== null && 'aliasId' in value
}

/**
 * The variable's value in the mode (default: the document's active mode of its collection),
 * following aliases with the same mode id; a variable without a value there answers its default
 * mode's value, else its first. Nothing for unknown variables and for alias cycles.
 */
/**
 * A variable's value. `modeId` names the mode for the variable's own collection, or answers the mode
 * per collection; an alias into another collection is read in that collection's mode (its active
 * one unless `modeId` answers it), never in a mode id of the collection it came from.
 */
export function resolveVariable(
  graph: SceneGraph,
  variableId: string,
  modeId?: string | ((collectionId: string) => string | undefined),
  visited: Set<string> = new Set(),
): ResolvedVariableValue | undefined {
  let id = variableId
  let first = true
  // A loop rather than recursion, so that no chain of aliases from a file can exhaust the stack.
  for (;;) {
    if (visited.has(id)) return undefined
    const variable = graph.variables.get(id)
    if (!variable) return undefined
    const chosen = typeof modeId === 'function' ? modeId(variable.collectionId) : first ? modeId : undefined
    const mode = chosen || getActiveModeId(graph, variable.collectionId)
    const values = variable.valuesByMode
    const defaultModeId = graph.variableCollections.get(variable.collectionId)?.defaultModeId
    let value: VariableValue | undefined
    if (hasKey(values, mode)) value = values[mode]
    else if (defaultModeId !== undefined && hasKey(values, defaultModeId)) value = values[defaultModeId]
    else value = Object.values(values)[0]
    if (!isVariableAlias(value)) return value
    visited.add(id)
    id = String(value.aliasId)
    first = false
  }
}

function asColor(value: unknown): Color | undefined {
  return typeof value === 'object' && value !== null && 'r' in value ? (value as Color) : undefined
}

function asNumber(value: unknown): number | undefined {
  return typeof value === 'number' ? value : undefined
}

export function resolveColorVariable(graph: SceneGraph, variableId: string): Color | undefined {
  return asColor(resolveVariable(graph, variableId))
}

export function resolveNumberVariable(graph: SceneGraph, variableId: string): number | undefined {
  return asNumber(resolveVariable(graph, variableId))
}

/** The value in the mode chosen nearest to the node. */
function resolveForNode(graph: SceneGraph, nodeId: string, variableId: string): unknown {
  return resolveVariable(graph, variableId, (collectionId) => getNodeVariableModeId(graph, nodeId, collectionId))
}

export function resolveColorVariableForNode(graph: SceneGraph, nodeId: string, variableId: string): Color | undefined {
  return asColor(resolveForNode(graph, nodeId, variableId))
}

export function resolveNumberVariableForNode(graph: SceneGraph, nodeId: string, variableId: string): number | undefined {
  return asNumber(resolveForNode(graph, nodeId, variableId))
}
