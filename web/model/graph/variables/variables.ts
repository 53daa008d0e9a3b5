import type { Color } from '../nodes/basic-types'
import { deepCopy, setOwn } from '../copying/deep-copy'
import { emptyDict } from '../nodes/dict'
import type { SceneGraph } from '../tree/scene-graph'
import { removeBindingsOf } from './variable-binding'
import { forgetIdReferences, nextVariableRecordIds } from './variable-ids'
import type { Variable, VariableCollection, VariableType, VariableValue } from './variable-types'

const VARIABLE_TYPES: ReadonlySet<string> = new Set<VariableType>(['COLOR', 'FLOAT', 'STRING', 'BOOLEAN'])

/** The value a new variable of the type holds in every mode when none is given. */
export function defaultVariableValue(type: VariableType): VariableValue {
  if (type === 'COLOR') return { r: 0, g: 0, b: 0, a: 1 } satisfies Color
  if (type === 'FLOAT') return 0
  if (type === 'STRING') return ''
  return false
}

/** Stores the collection; a collection without an active mode yet gets its default mode as active. */
export function addCollection(graph: SceneGraph, collection: VariableCollection): void {
  forgetIdReferences(graph)
  storeCollection(graph, collection)
}

function storeCollection(graph: SceneGraph, collection: VariableCollection): void {
  graph.variableCollections.set(collection.id, collection)
  if (!graph.activeMode.has(collection.id)) graph.activeMode.set(collection.id, collection.defaultModeId)
}

/** A new collection with one mode "Mode 1", default and active. */
export function createCollection(graph: SceneGraph, name: string): VariableCollection {
  const [id, modeId] = nextVariableRecordIds(graph, 2) as [string, string]
  const collection: VariableCollection = { id, name, modes: [{ modeId, name: 'Mode 1' }], defaultModeId: modeId, variableIds: [] }
  storeCollection(graph, collection)
  return collection
}

/** Stores the variable and lists it in its collection. */
export function addVariable(graph: SceneGraph, variable: Variable): void {
  forgetIdReferences(graph)
  storeVariable(graph, variable)
}

function storeVariable(graph: SceneGraph, variable: Variable): void {
  graph.variables.set(variable.id, variable)
  const collection = graph.variableCollections.get(variable.collectionId)
  if (collection && !collection.variableIds.includes(variable.id)) collection.variableIds = [...collection.variableIds, variable.id]
}

/**
 * A new variable holding its own copy of the value (or the type's default) in every mode of the
 * collection. Throws for an unknown collection or type; nothing is stored then.
 */
export function createVariable(graph: SceneGraph, name: string, type: VariableType, collectionId: string, value?: VariableValue): Variable {
  const collection = graph.variableCollections.get(collectionId)
  if (!collection) throw new Error(`Collection "${collectionId}" not found`)
  if (!VARIABLE_TYPES.has(type)) throw new Error(`Unknown variable type "${String(type)}"`)
  const initial = value === undefined ? defaultVariableValue(type) : value
  const valuesByMode = emptyDict<VariableValue>()
  for (const mode of collection.modes) setOwn(valuesByMode, mode.modeId, deepCopy(initial))
  const [id] = nextVariableRecordIds(graph, 1) as [string]
  const variable: Variable = { id, name, type, collectionId, valuesByMode, description: '', hiddenFromPublishing: false }
  storeVariable(graph, variable)
  return variable
}

/**
 * Removes the variable, its place in its collection and every binding to it; aliases in other
 * variables stay and resolve to nothing.
 */
export function removeVariable(graph: SceneGraph, variableId: string): void {
  const variable = graph.variables.get(variableId)
  if (!variable) return
  graph.variables.delete(variableId)
  const collection = graph.variableCollections.get(variable.collectionId)
  if (collection) collection.variableIds = collection.variableIds.filter((id) => id !== variableId)
  removeBindingsOf(graph, variableId)
}

/** Removes the collection with its variables (also those that name it without being listed) and its active mode. */
export function removeCollection(graph: SceneGraph, collectionId: string): void {
  const collection = graph.variableCollections.get(collectionId)
  if (collection) {
    const owned = new Set(collection.variableIds)
    for (const variable of graph.variables.values()) if (variable.collectionId === collectionId) owned.add(variable.id)
    for (const variableId of owned) removeVariable(graph, variableId)
    graph.variableCollections.delete(collectionId)
  }
  graph.activeMode.delete(collectionId)
}

/** The collection's variables in display order; unknown ids are skipped. */
export function getVariablesForCollection(graph: SceneGraph, collectionId: string): Variable[] {
  const collection = graph.variableCollections.get(collectionId)
  if (!collection) return []
  return collection.variableIds.flatMap((id) => graph.variables.get(id) ?? [])
}

export function getVariablesByType(graph: SceneGraph, type: VariableType): Variable[] {
  return [...graph.variables.values()].filter((variable) => variable.type === type)
}
