// A node's variable bindings in the file's own places: paint colours carry their variable (and its value,
// for readers that do not follow it), number and text fields are listed in the consumption map, and our own
// plugin data keeps every binding.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { boundPaintColors } from '../../model/graph/variables/bound-paint-colors'
import { VARIABLE_FIELDS } from './import/node-extras'
import { guidToText, type KiwiGUID, type NodeChange } from './kiwi-records'
import { pluginDataOf } from './property-field-writers'

const PAINT_FIELD = { fills: 'fillPaints', strokes: 'strokePaints' } as const

/** The file's reference to a variable, as a value of the variable's type. */
const aliasOf = (guid: KiwiGUID, type: string) => ({ value: { alias: { guid } }, dataType: 'ALIAS', resolvedDataType: type })

/** Writes the bindings of `node` into its record; `guidOf` names a variable by its written GUID. */
export function writeVariableBindings(graph: SceneGraph, node: SceneNode, change: NodeChange, guidOf: (id: string) => KiwiGUID): void {
  const bindings = Object.entries(node.boundVariables).filter(([, id]) => graph.variables.has(id))
  const written = Object.fromEntries(bindings.map(([path, id]) => [path, guidToText(guidOf(id))]))
  change.pluginData = pluginDataOf(node, bindings.length > 0 ? JSON.stringify(written) : null)
  for (const { list, index, variableId, color } of boundPaintColors(graph, node)) {
    const paints = change[PAINT_FIELD[list]]
    if (!graph.variables.has(variableId) || !Array.isArray(paints) || !paints[index]) continue
    // The paint's own colour is what a reader shows that does not follow the variable.
    const own = paints[index] as { color?: { a?: number } }
    const resolved = color ? { color: { r: color.r, g: color.g, b: color.b, a: own.color?.a ?? 1 } } : {}
    paints[index] = { ...own, ...resolved, colorVar: aliasOf(guidOf(variableId), 'COLOR') }
  }
  const consumed: Record<string, unknown>[] = []
  for (const [path, id] of bindings) {
    const variableField = Object.hasOwn(VARIABLE_FIELDS, path) ? VARIABLE_FIELDS[path] : undefined
    if (!variableField) continue
    consumed.push({ variableField, variableData: aliasOf(guidOf(id), graph.variables.get(id)!.type) })
  }
  if (consumed.length > 0) change.variableConsumptionMap = { entries: consumed }
  else delete change.variableConsumptionMap
}
