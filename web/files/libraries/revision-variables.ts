// The variables of a revision read back from a bucket: collections, their modes and the variables'
// values are rebuilt field by field; anything of the wrong shape is left out.
import { boundedNumber, boundedString, DEFAULT_INPUT_LIMITS, isRecord } from '../../model/graph/copying/outside-values'
import { setOwn } from '../../model/graph/copying/deep-copy'
import { emptyDict } from '../../model/graph/nodes/dict'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { addCollection, addVariable } from '../../model/graph/variables/variables'
import type { Variable, VariableCollection, VariableType, VariableValue } from '../../model/graph/variables/variable-types'

const TYPES = new Set<VariableType>(['COLOR', 'FLOAT', 'STRING', 'BOOLEAN'])
const text = (value: unknown) => boundedString(value, DEFAULT_INPUT_LIMITS)
const pairs = (value: unknown): [unknown, unknown][] => (Array.isArray(value) ? value.filter((entry): entry is [unknown, unknown] => Array.isArray(entry) && entry.length === 2) : [])
const record = (value: unknown) => (value instanceof Map ? Object.fromEntries(value) : value)

function readValue(value: unknown): VariableValue | undefined {
  if (typeof value === 'string') return text(value)
  if (typeof value === 'number') return boundedNumber(value, DEFAULT_INPUT_LIMITS)
  if (typeof value === 'boolean') return value
  const fields = record(value)
  if (!isRecord(fields)) return undefined
  if (typeof fields.aliasId === 'string') return { aliasId: fields.aliasId.slice(0, 256) }
  const [r, g, b, a] = ['r', 'g', 'b', 'a'].map((channel) => boundedNumber(fields[channel], DEFAULT_INPUT_LIMITS))
  return r === undefined || g === undefined || b === undefined || a === undefined ? undefined : { r, g, b, a }
}

function readCollection(id: string, value: unknown): VariableCollection | null {
  const fields = record(value)
  if (!isRecord(fields) || !Array.isArray(fields.modes)) return null
  const modes = fields.modes.flatMap((mode) => {
    const entry = record(mode)
    const modeId = isRecord(entry) ? text(entry.modeId) : undefined
    return modeId && isRecord(entry) ? [{ modeId, name: text(entry.name) ?? '' }] : []
  })
  const defaultModeId = text(fields.defaultModeId)
  if (!defaultModeId || !modes.some((mode) => mode.modeId === defaultModeId)) return null
  return { id, name: text(fields.name) ?? '', modes, defaultModeId, variableIds: [] }
}

function readVariable(id: string, value: unknown, collections: ReadonlyMap<string, VariableCollection>): Variable | null {
  const fields = record(value)
  if (!isRecord(fields) || !TYPES.has(fields.type as VariableType)) return null
  const collection = collections.get(text(fields.collectionId) ?? '')
  if (!collection) return null
  const valuesByMode = emptyDict<VariableValue>()
  const values = record(fields.valuesByMode)
  for (const mode of collection.modes) {
    const entry = isRecord(values) ? readValue(values[mode.modeId]) : undefined
    if (entry !== undefined) setOwn(valuesByMode as Record<string, unknown>, mode.modeId, entry)
  }
  return {
    id,
    name: text(fields.name) ?? '',
    type: fields.type as VariableType,
    collectionId: collection.id,
    valuesByMode,
    description: text(fields.description) ?? '',
    hiddenFromPublishing: fields.hiddenFromPublishing === true,
  }
}

/** Adds the record's collections, variables and active modes to the graph. */
export function readRevisionVariables(graph: SceneGraph, graphRecord: Record<string, unknown>): void {
  const collections = new Map<string, VariableCollection>()
  for (const [id, value] of pairs(graphRecord.variableCollections).slice(0, DEFAULT_INPUT_LIMITS.maxEntries)) {
    const collection = typeof id === 'string' && !graph.isIdInUse(id) ? readCollection(id, value) : null
    if (collection) collections.set(collection.id, collection)
  }
  for (const [id, collection] of collections) {
    const active = pairs(graphRecord.activeMode).find(([collectionId]) => collectionId === id)?.[1]
    addCollection(graph, collection)
    if (typeof active === 'string' && collection.modes.some((mode) => mode.modeId === active)) graph.activeMode.set(id, active)
  }
  for (const [id, value] of pairs(graphRecord.variables).slice(0, DEFAULT_INPUT_LIMITS.maxEntries)) {
    const variable = typeof id === 'string' && !graph.isIdInUse(id) ? readVariable(id, value, collections) : null
    if (variable) addVariable(graph, variable)
  }
}
