import type { SceneGraph } from '../tree/scene-graph'

/** Mode, collection and variable ids that something in the document still names, even if dangling. */
function referencedVariableIds(graph: SceneGraph): Set<string> {
  const ids = new Set<string>()
  for (const [collectionId, modeId] of graph.activeMode) ids.add(collectionId).add(modeId)
  for (const variable of graph.variables.values()) {
    ids.add(variable.collectionId)
    for (const modeId of Object.keys(variable.valuesByMode)) ids.add(modeId)
    for (const value of Object.values(variable.valuesByMode)) {
      if (typeof value === 'object' && value !== null && 'aliasId' in value) ids.add(String(value.aliasId))
    }
  }
  for (const collection of graph.variableCollections.values()) {
    ids.add(collection.defaultModeId)
    for (const variableId of collection.variableIds) ids.add(variableId)
  }
  for (const node of graph.nodes.values()) {
    for (const variableId of Object.values(node.boundVariables)) ids.add(variableId)
    for (const [collectionId, modeId] of Object.entries(node.variableModes)) ids.add(collectionId).add(modeId)
  }
  return ids
}

const GENERATED_ID = /^0:(\d+)$/
const raisedGraphs = new WeakSet<SceneGraph>()

/**
 * Moves the id counter past every generated-form id the document holds or still names. After a
 * reload the counter starts again, and a new variable must not answer for an alias or binding whose
 * variable was removed, nor a new mode for a node's choice of a removed mode. The counter only
 * grows, so one pass per graph suffices until records with ids of their own are added.
 */
function raiseIdsAboveReferences(graph: SceneGraph): void {
  if (raisedGraphs.has(graph)) return
  let highest = 0
  for (const id of referencedVariableIds(graph)) {
    const match = GENERATED_ID.exec(id)
    if (match) highest = Math.max(highest, Number(match[1]))
  }
  while (Number(GENERATED_ID.exec(graph.generateNodeId())?.[1] ?? Infinity) < highest);
  raisedGraphs.add(graph)
}

/** Records with ids of their own were added: the next new id checks the references again. */
export function forgetIdReferences(graph: SceneGraph): void {
  raisedGraphs.delete(graph)
}

/** New ids for variables, collections or modes, never one that the document holds or names. */
export function nextVariableRecordIds(graph: SceneGraph, count: number): string[] {
  raiseIdsAboveReferences(graph)
  return Array.from({ length: count }, () => graph.generateNodeId())
}

/** True when a caller's id for a new mode is empty, in use, or named anywhere in the document. */
export function isVariableRecordIdTaken(graph: SceneGraph, id: string): boolean {
  if (typeof id !== 'string' || id === '' || graph.nodes.has(id) || graph.variables.has(id) || graph.variableCollections.has(id)) return true
  for (const collection of graph.variableCollections.values()) {
    if (collection.modes.some((mode) => mode.modeId === id)) return true
  }
  return referencedVariableIds(graph).has(id)
}
