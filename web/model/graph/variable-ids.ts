import type { SceneGraph } from './scene-graph'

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

/**
 * New ids for variables, collections or modes. Besides the ids in use they skip every id the
 * document still refers to: after a reload the id counter starts again, and a new variable must
 * not answer for an alias or binding whose variable was removed, nor a new mode for a node's
 * choice of a removed mode.
 */
export function nextVariableRecordIds(graph: SceneGraph, count: number): string[] {
  const referenced = referencedVariableIds(graph)
  const ids: string[] = []
  while (ids.length < count) {
    const id = graph.generateNodeId()
    if (!referenced.has(id)) ids.push(id)
  }
  return ids
}

/** True when a caller's id for a new mode is empty, in use, or named anywhere in the document. */
export function isVariableRecordIdTaken(graph: SceneGraph, id: string): boolean {
  if (typeof id !== 'string' || id === '' || graph.nodes.has(id) || graph.variables.has(id) || graph.variableCollections.has(id)) return true
  for (const collection of graph.variableCollections.values()) {
    if (collection.modes.some((mode) => mode.modeId === id)) return true
  }
  return referencedVariableIds(graph).has(id)
}
