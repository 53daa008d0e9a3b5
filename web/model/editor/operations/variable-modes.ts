// Modes of variable collections in the editor: added, duplicated, removed, renamed, made default or active.
import { deepCopy, setOwn } from '../../graph/copying/deep-copy'
import { copyDict, hasKey } from '../../graph/nodes/dict'
import { randomHex } from '../../graph/nodes/random-ids'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import { isVariableRecordIdTaken } from '../../graph/variables/variable-ids'
import * as modes from '../../graph/variables/variable-modes'
import type { VariableMode, VariableValue } from '../../graph/variables/variable-types'
import { getVariablesForCollection } from '../../graph/variables/variables'
import { recordVariableChange, type VariablesContext } from './variable-records'

/** "mode:" and 16 lower-case hexadecimal characters, never an id the document holds or names. */
function newModeId(graph: SceneGraph): string {
  let id: string
  do id = `mode:${randomHex(8)}`
  while (isVariableRecordIdTaken(graph, id))
  return id
}

/** Everything a mode holds: its place in the collection, its name, its values, and whether it is the default. */
interface ModeRecord {
  mode: VariableMode
  position: number
  isDefault: boolean
  values: Map<string, VariableValue>
}

function readMode(graph: SceneGraph, collectionId: string, modeId: string): ModeRecord | null {
  const collection = graph.variableCollections.get(collectionId)
  const position = collection?.modes.findIndex((mode) => mode.modeId === modeId) ?? -1
  if (!collection || position < 0) return null
  const values = new Map<string, VariableValue>()
  for (const variable of getVariablesForCollection(graph, collectionId)) {
    if (hasKey(variable.valuesByMode, modeId)) values.set(variable.id, deepCopy(variable.valuesByMode[modeId] as VariableValue))
  }
  return { mode: { ...(collection.modes[position] as VariableMode) }, position, isDefault: collection.defaultModeId === modeId, values }
}

/**
 * Puts a recorded mode back exactly: at its place, with its values, default again when it was.
 * Written straight into the records, since the graph's own `addMode` refuses an id a node still names.
 */
function writeMode(graph: SceneGraph, collectionId: string, record: ModeRecord): void {
  const collection = graph.variableCollections.get(collectionId)
  if (!collection || collection.modes.some((mode) => mode.modeId === record.mode.modeId)) return
  const list = [...collection.modes]
  list.splice(Math.min(record.position, list.length), 0, { ...record.mode })
  collection.modes = list
  for (const [variableId, value] of record.values) {
    const variable = graph.variables.get(variableId)
    if (!variable) continue
    const values = copyDict<VariableValue>(variable.valuesByMode)
    setOwn(values, record.mode.modeId, deepCopy(value))
    variable.valuesByMode = values
  }
  if (record.isDefault) collection.defaultModeId = record.mode.modeId
}

export function createVariableModeOperations(ctx: VariablesContext) {
  /** A new mode made by the graph, recorded so that redo brings back the same id, name and values. */
  const addModeFrom = (label: string, collectionId: string, name: string, sourceModeId?: string): string | null => {
    const graph = ctx.graph
    if (!graph.variableCollections.has(collectionId)) return null
    const modeId = newModeId(graph)
    modes.addMode(graph, collectionId, modeId, name, sourceModeId)
    const record = readMode(graph, collectionId, modeId)
    if (!record) return null
    ctx.requestRender()
    ctx.undo.push({
      label,
      forward: () => {
        writeMode(graph, collectionId, record)
        ctx.requestRender()
      },
      inverse: () => {
        modes.removeMode(graph, collectionId, modeId)
        ctx.requestRender()
      },
    })
    return modeId
  }

  return {
    addMode(collectionId: string, name?: string): string | null {
      const count = ctx.graph.variableCollections.get(collectionId)?.modes.length ?? 0
      return addModeFrom('Add mode', collectionId, name ?? `Mode ${count + 1}`)
    },

    duplicateMode(collectionId: string, modeId: string): string | null {
      const source = ctx.graph.variableCollections.get(collectionId)?.modes.find((mode) => mode.modeId === modeId)
      return source ? addModeFrom('Duplicate mode', collectionId, `${source.name} copy`, modeId) : null
    },

    /** A collection keeps its last mode; a mode it does not have records nothing. */
    removeMode(collectionId: string, modeId: string): void {
      const graph = ctx.graph
      const record = readMode(graph, collectionId, modeId)
      if (!record || (graph.variableCollections.get(collectionId)?.modes.length ?? 0) <= 1) return
      recordVariableChange(
        ctx,
        'Remove mode',
        () => modes.removeMode(graph, collectionId, modeId),
        () => writeMode(graph, collectionId, record),
      )
    },

    renameMode(collectionId: string, modeId: string, name: string): void {
      const graph = ctx.graph
      const record = readMode(graph, collectionId, modeId)
      if (!record) return
      recordVariableChange(
        ctx,
        'Rename mode',
        () => modes.renameMode(graph, collectionId, modeId, String(name)),
        () => modes.renameMode(graph, collectionId, modeId, record.mode.name),
      )
    },

    setDefaultMode(collectionId: string, modeId: string): void {
      const graph = ctx.graph
      const collection = graph.variableCollections.get(collectionId)
      if (!collection || !readMode(graph, collectionId, modeId)) return
      const old = collection.defaultModeId
      recordVariableChange(
        ctx,
        'Set default mode',
        () => modes.setDefaultMode(graph, collectionId, modeId),
        () => modes.setDefaultMode(graph, collectionId, old),
      )
    },

    /** Which mode the document shows; a view choice outside the history. */
    setActiveMode(collectionId: string, modeId: string): void {
      modes.setActiveMode(ctx.graph, collectionId, modeId)
      ctx.requestRender()
    },
  }
}
