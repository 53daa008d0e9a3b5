// A node's variable bindings in the file's own places: paint colours carry their variable (and its value,
// for readers that do not follow it), number and text fields are listed in the consumption map, and our own
// plugin data keeps every binding.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { resolveColorVariableForNode } from '../../model/graph/variables/variable-resolution'
import { VARIABLE_FIELDS } from './import/node-extras'
import { guidToText, type KiwiGUID, type NodeChange } from './kiwi-records'
import { pluginDataOf } from './property-field-writers'

const PAINT_PATH = /^(fills|strokes)\/(\d+)\/color$/u
const PAINT_FIELD = { fills: 'fillPaints', strokes: 'strokePaints' } as const

/** The file's reference to a variable, as a value of the variable's type. */
const aliasOf = (guid: KiwiGUID, type: string) => ({ value: { alias: { guid } }, dataType: 'ALIAS', resolvedDataType: type })

/** Writes the bindings of `node` into its record; `guidOf` names a variable by its written GUID. */
export function writeVariableBindings(graph: SceneGraph, node: SceneNode, change: NodeChange, guidOf: (id: string) => KiwiGUID): void {
  const bindings = Object.entries(node.boundVariables).filter(([, id]) => graph.variables.has(id))
  const written = Object.fromEntries(bindings.map(([path, id]) => [path, guidToText(guidOf(id))]))
  change.pluginData = pluginDataOf(node, bindings.length > 0 ? JSON.stringify(written) : null)
  const consumed: Record<string, unknown>[] = []
  for (const [path, id] of bindings) {
    const guid = guidOf(id)
    const paint = PAINT_PATH.exec(path)
    if (paint) {
      const field = PAINT_FIELD[paint[1] as keyof typeof PAINT_FIELD]
      const paints = change[field]
      const index = Number(paint[2])
      if (Array.isArray(paints) && paints[index]) {
        // The paint's own colour is what a reader shows that does not follow the variable.
        const resolved = resolveColorVariableForNode(graph, node.id, id)
        const own = paints[index] as { color?: { a?: number } }
        const color = resolved ? { color: { r: resolved.r, g: resolved.g, b: resolved.b, a: own.color?.a ?? 1 } } : {}
        paints[index] = { ...own, ...color, colorVar: aliasOf(guid, 'COLOR') }
      }
      continue
    }
    const variableField = Object.hasOwn(VARIABLE_FIELDS, path) ? VARIABLE_FIELDS[path] : undefined
    if (!variableField) continue
    const type = graph.variables.get(id)!.type
    consumed.push({ variableField, variableData: aliasOf(guid, type) })
  }
  if (consumed.length > 0) change.variableConsumptionMap = { entries: consumed }
  else delete change.variableConsumptionMap
}
