// Collections and variables in the editor: added, removed, renamed and given values, with undo.
import { deepCopy, setOwn } from '../../graph/copying/deep-copy'
import { copyDict, hasKey } from '../../graph/nodes/dict'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { Variable, VariableCollection, VariableValue } from '../../graph/variables/variable-types'
import * as variables from '../../graph/variables/variables'
import type { EditorContext } from '../editor-context'

export type VariablesContext = Pick<EditorContext, 'graph' | 'undo' | 'requestRender'>

/**
 * Does a change and records it. Every step ends with a render request: it redraws bound nodes and
 * advances the scene clock that autosave and recovery follow, also for changes no node event reports.
 */
export function recordVariableChange(ctx: VariablesContext, label: string, forward: () => void, inverse: () => void): void {
  const step = (change: () => void) => () => {
    change()
    ctx.requestRender()
  }
  step(forward)()
  ctx.undo.push({ label, forward: step(forward), inverse: step(inverse) })
}

function writeValue(graph: SceneGraph, variableId: string, modeId: string, value: VariableValue | undefined): void {
  const variable = graph.variables.get(variableId)
  if (!variable) return
  const values = copyDict<VariableValue>(variable.valuesByMode)
  if (value === undefined) delete values[modeId]
  else setOwn(values, modeId, deepCopy(value))
  variable.valuesByMode = values
}

export function createVariableRecordOperations(ctx: VariablesContext) {
  /** Names are written straight into the record, which no node event reports; the render request does. */
  const rename = (records: ReadonlyMap<string, { name: string }>, id: string, name: string, label: string): void => {
    const record = records.get(id)
    if (!record) return
    const write = (value: string) => () => {
      const current = records.get(id)
      if (current) current.name = value
    }
    recordVariableChange(ctx, label, write(String(name)), write(record.name))
  }

  return {
    getCollection: (id: string): VariableCollection | undefined => ctx.graph.variableCollections.get(id),
    getCollections: (): VariableCollection[] => [...ctx.graph.variableCollections.values()],
    getCollectionCount: (): number => ctx.graph.variableCollections.size,
    getVariableCount: (): number => ctx.graph.variables.size,

    addCollection(collection: VariableCollection): void {
      const graph = ctx.graph
      const copy = deepCopy(collection)
      recordVariableChange(
        ctx,
        'Add collection',
        () => variables.addCollection(graph, deepCopy(copy)),
        () => variables.removeCollection(graph, copy.id),
      )
    },

    /** Bindings that the removal clears are not brought back by undo. */
    removeCollection(collectionId: string): void {
      const graph = ctx.graph
      const collection = graph.variableCollections.get(collectionId)
      if (!collection) return
      const copy = deepCopy(collection)
      const owned = collection.variableIds.flatMap((id) => graph.variables.get(id) ?? []).map((variable) => deepCopy(variable))
      recordVariableChange(
        ctx,
        'Remove collection',
        () => variables.removeCollection(graph, collectionId),
        () => {
          variables.addCollection(graph, deepCopy(copy))
          for (const variable of owned) variables.addVariable(graph, deepCopy(variable))
        },
      )
    },

    renameCollection: (collectionId: string, name: string) => rename(ctx.graph.variableCollections, collectionId, name, 'Rename collection'),

    addVariable(variable: Variable): void {
      const graph = ctx.graph
      const copy = deepCopy(variable)
      recordVariableChange(
        ctx,
        'Add variable',
        () => variables.addVariable(graph, deepCopy(copy)),
        () => variables.removeVariable(graph, copy.id),
      )
    },

    /** Bindings to the variable that the removal clears are not brought back by undo. */
    removeVariable(variableId: string): void {
      const graph = ctx.graph
      const variable = graph.variables.get(variableId)
      if (!variable) return
      const copy = deepCopy(variable)
      const position = graph.variableCollections.get(variable.collectionId)?.variableIds.indexOf(variableId) ?? -1
      recordVariableChange(
        ctx,
        'Remove variable',
        () => variables.removeVariable(graph, variableId),
        () => {
          variables.addVariable(graph, deepCopy(copy))
          const collection = graph.variableCollections.get(copy.collectionId)
          if (collection && position >= 0) {
            const ids = collection.variableIds.filter((id) => id !== variableId)
            ids.splice(position, 0, variableId)
            collection.variableIds = ids
          }
        },
      )
    },

    renameVariable: (variableId: string, name: string) => rename(ctx.graph.variables, variableId, name, 'Rename variable'),

    /** Undo of a value for a mode that had none leaves the mode without a value again. */
    updateVariableValue(variableId: string, modeId: string, value: VariableValue): void {
      const graph = ctx.graph
      const variable = graph.variables.get(variableId)
      const collection = variable ? graph.variableCollections.get(variable.collectionId) : undefined
      if (!variable || !collection?.modes.some((mode) => mode.modeId === modeId)) return
      const old = hasKey(variable.valuesByMode, modeId) ? deepCopy(variable.valuesByMode[modeId]) : undefined
      const next = deepCopy(value)
      recordVariableChange(
        ctx,
        'Update variable value',
        () => writeValue(graph, variableId, modeId, next),
        () => writeValue(graph, variableId, modeId, old),
      )
    },
  }
}
