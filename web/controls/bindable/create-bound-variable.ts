// A new variable made for a field and bound to it: collection, variable and binding as one undo entry.
import type { EditorStore } from '../../model/editor/store/editor-store'
import { deepCopy } from '../../model/graph/copying/deep-copy'
import { copyDict } from '../../model/graph/nodes/dict'
import { randomHex } from '../../model/graph/nodes/random-ids'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { isVariableRecordIdTaken } from '../../model/graph/variables/variable-ids'
import type { VariableCollection, VariableType, VariableValue } from '../../model/graph/variables/variable-types'
import { userBatch } from '../undo/user-batch'
import type { BindingTarget } from './binding-provider'

export interface NewVariableKind {
  type: VariableType
  /** The collection made when no collection holds a variable of the type yet. */
  collectionName: string
  defaultName: string
}

export const COLOR_VARIABLE: NewVariableKind = { type: 'COLOR', collectionName: 'Colors', defaultName: 'New color' }
export const NUMBER_VARIABLE: NewVariableKind = { type: 'FLOAT', collectionName: 'Numbers', defaultName: 'New number' }

/** "col:" or "var:" and 16 lower-case hexadecimal characters, never an id the document holds or names. */
export function newVariableRecordId(graph: SceneGraph, prefix: 'col' | 'var'): string {
  let id: string
  do id = `${prefix}:${randomHex(8)}`
  while (isVariableRecordIdTaken(graph, id))
  return id
}

export function newCollection(graph: SceneGraph, name: string): VariableCollection {
  return { id: newVariableRecordId(graph, 'col'), name, modes: [{ modeId: 'default', name: 'Mode 1' }], defaultModeId: 'default', variableIds: [] }
}

/** The first collection that holds a variable of the type, else a new one added to the document. */
function collectionFor(store: EditorStore, kind: NewVariableKind): VariableCollection {
  for (const variable of store.graph.variables.values()) {
    const collection = variable.type === kind.type ? store.graph.variableCollections.get(variable.collectionId) : undefined
    if (collection) return collection
  }
  const collection = newCollection(store.graph, kind.collectionName)
  store.variables.addCollection(collection)
  return store.graph.variableCollections.get(collection.id) ?? collection
}

/**
 * Returns the new variable's id, or null when the node is gone; when the binding is refused the whole
 * step is taken back and the error thrown.
 */
export function createBoundVariable(store: EditorStore, kind: NewVariableKind, target: BindingTarget, value: VariableValue, name = kind.defaultName): string | null {
  if (!store.graph.getNode(target.nodeId)) return null
  return userBatch(store, 'Create variable', () => {
    const collection = collectionFor(store, kind)
    const id = newVariableRecordId(store.graph, 'var')
    store.variables.addVariable({
      id,
      name: name.trim() || kind.defaultName,
      type: kind.type,
      collectionId: collection.id,
      valuesByMode: copyDict(Object.fromEntries(collection.modes.map((mode) => [mode.modeId, deepCopy(value)]))),
      description: '',
      hiddenFromPublishing: false,
    })
    store.bindVariable(target.nodeId, target.path, id)
    return id
  })
}
