import { deepCopy, setOwn } from '../copying/deep-copy'
import { copyDict, hasKey } from '../nodes/dict'
import type { SceneGraph } from '../tree/scene-graph'
import { isVariableRecordIdTaken } from './variable-ids'
import type { VariableValue } from './variable-types'
import { getVariablesForCollection } from './variables'

/** The document's chosen mode of the collection, else its default mode, else "". */
export function getActiveModeId(graph: SceneGraph, collectionId: string): string {
  const active = graph.activeMode.get(collectionId)
  if (active) return active
  return graph.variableCollections.get(collectionId)?.defaultModeId ?? ''
}

/** The mode chosen nearest to the node (itself, then its ancestors), else the document's. */
export function getNodeVariableModeId(graph: SceneGraph, nodeId: string, collectionId: string): string {
  const seen = new Set<string>()
  for (let node = graph.getNode(nodeId); node && !seen.has(node.id); node = graph.getNode(node.parentId ?? '')) {
    seen.add(node.id)
    const modeId = hasKey(node.variableModes, collectionId) ? node.variableModes[collectionId] : undefined
    if (typeof modeId === 'string' && modeId !== '') return modeId
  }
  return getActiveModeId(graph, collectionId)
}

export function setActiveMode(graph: SceneGraph, collectionId: string, modeId: string): void {
  graph.activeMode.set(collectionId, modeId)
}

/**
 * Appends a mode; every variable of the collection gets a copy of its value in the source mode
 * (default: the collection's default mode), or of its first value. Does nothing for an unknown
 * collection, or when the id is empty or already named anywhere in the document.
 */
export function addMode(graph: SceneGraph, collectionId: string, modeId: string, name: string, sourceModeId?: string): void {
  const collection = graph.variableCollections.get(collectionId)
  if (!collection || isVariableRecordIdTaken(graph, modeId)) return
  collection.modes = [...collection.modes, { modeId, name }]
  const source = sourceModeId ?? collection.defaultModeId
  for (const variable of getVariablesForCollection(graph, collectionId)) {
    const values = variable.valuesByMode
    const [first] = Object.values(values)
    const value = hasKey(values, source) ? values[source] : first
    if (value === undefined) continue
    const copy = copyDict<VariableValue>(values)
    setOwn(copy, modeId, deepCopy(value))
    variable.valuesByMode = copy
  }
}

/**
 * Removes a mode and its values; the first remaining mode becomes default when the default went,
 * and the default becomes active when the active mode went. A collection's last mode stays.
 */
export function removeMode(graph: SceneGraph, collectionId: string, modeId: string): void {
  const collection = graph.variableCollections.get(collectionId)
  if (!collection || collection.modes.length <= 1 || !collection.modes.some((mode) => mode.modeId === modeId)) return
  collection.modes = collection.modes.filter((mode) => mode.modeId !== modeId)
  if (collection.defaultModeId === modeId) collection.defaultModeId = (collection.modes[0] as { modeId: string }).modeId
  for (const variable of getVariablesForCollection(graph, collectionId)) {
    if (!hasKey(variable.valuesByMode, modeId)) continue
    const copy = copyDict<VariableValue>(variable.valuesByMode)
    delete copy[modeId]
    variable.valuesByMode = copy
  }
  if (graph.activeMode.get(collectionId) === modeId) graph.activeMode.set(collectionId, collection.defaultModeId)
}

export function renameMode(graph: SceneGraph, collectionId: string, modeId: string, name: string): void {
  const collection = graph.variableCollections.get(collectionId)
  if (!collection?.modes.some((mode) => mode.modeId === modeId)) return
  collection.modes = collection.modes.map((mode) => (mode.modeId === modeId ? { ...mode, name } : mode))
}

export function setDefaultMode(graph: SceneGraph, collectionId: string, modeId: string): void {
  const collection = graph.variableCollections.get(collectionId)
  if (collection?.modes.some((mode) => mode.modeId === modeId)) collection.defaultModeId = modeId
}
