import { setOwn } from '../copying/deep-copy'
import { copyDict, emptyDict, hasKey } from '../nodes/dict'
import { setOverride } from '../components/instance-overrides'
import { findEnclosingInstance } from '../components/instances'
import type { Dict } from '../nodes/basic-types'
import type { SceneGraph } from '../tree/scene-graph'
import type { VariableType } from './variable-types'

/** Numeric node fields that a FLOAT variable may drive. */
export const SCALAR_BINDING_KEYS: ReadonlySet<string> = new Set([
  'opacity',
  'width',
  'height',
  'cornerRadius',
  'fontSize',
  'letterSpacing',
  'lineHeight',
  'itemSpacing',
  'strokeWeight',
  'paddingLeft',
  'paddingRight',
  'paddingTop',
  'paddingBottom',
  'counterAxisSpacing',
  'topLeftRadius',
  'topRightRadius',
  'bottomLeftRadius',
  'bottomRightRadius',
  'rotation',
  'x',
  'y',
  'minWidth',
  'maxWidth',
  'minHeight',
  'maxHeight',
  'borderTopWeight',
  'borderBottomWeight',
  'borderLeftWeight',
  'borderRightWeight',
  'gridRowGap',
  'gridColumnGap',
])

const COLOR_KEY = /^(fills|strokes)\/(\d+)\/color$/

/** The variable type a binding key accepts and the message kind of a mismatch; none for an unknown key. */
function requiredType(key: string): { type: VariableType; kind: string } | undefined {
  if (SCALAR_BINDING_KEYS.has(key)) return { type: 'FLOAT', kind: 'scalar' }
  if (key === 'fontFamily') return { type: 'STRING', kind: 'string' }
  if (key === 'visible') return { type: 'BOOLEAN', kind: 'boolean' }
  return undefined
}

/** Marks `boundVariables` as overridden for the node in the nearest enclosing instance, so sync leaves it alone. */
function recordBindingOverride(graph: SceneGraph, nodeId: string): void {
  const instance = findEnclosingInstance(graph, nodeId)
  if (instance) setOverride(instance.instanceOverrides, instance.id, nodeId, 'boundVariables', true)
}

function writeBindings(graph: SceneGraph, nodeId: string, bindings: Dict<string>): void {
  graph.updateNode(nodeId, { boundVariables: bindings })
  recordBindingOverride(graph, nodeId)
}

/**
 * Binds a node field to a variable. Throws, changing nothing, for an unknown variable, a variable
 * of the wrong type for the key, a paint index past the list, or a key that cannot be bound. An
 * unknown node is ignored. The node's own field value is left as it is.
 */
export function bindVariable(graph: SceneGraph, nodeId: string, bindingKey: string, variableId: string): void {
  const node = graph.getNode(nodeId)
  if (!node) return
  const variable = graph.variables.get(variableId)
  if (!variable) throw new Error(`Variable "${variableId}" not found`)
  const key = String(bindingKey)
  const bindings = copyDict<string>(node.boundVariables)
  const color = COLOR_KEY.exec(key)
  if (color) {
    const list = color[1] as 'fills' | 'strokes'
    const index = Number(color[2])
    if (variable.type !== 'COLOR') throw new Error(`Cannot bind ${variable.type} variable to color field "${key}"`)
    const length = Array.isArray(node[list]) ? node[list].length : 0
    if (index >= length) throw new Error(`Index ${index} out of range for ${list} (length ${length})`)
    delete bindings[list]
  } else {
    const required = requiredType(key)
    if (!required) throw new Error(`Unknown binding field "${key}"`)
    if (variable.type !== required.type) throw new Error(`Cannot bind ${variable.type} variable to ${required.kind} field "${key}"`)
  }
  setOwn(bindings, key, variableId)
  writeBindings(graph, nodeId, bindings)
}

export function unbindVariable(graph: SceneGraph, nodeId: string, bindingKey: string): void {
  const node = graph.getNode(nodeId)
  if (!node || !hasKey(node.boundVariables, bindingKey)) return
  const bindings = copyDict<string>(node.boundVariables)
  delete bindings[bindingKey]
  writeBindings(graph, nodeId, bindings)
}

/** Removes every binding to the variable, one update per node that had any. */
export function removeBindingsOf(graph: SceneGraph, variableId: string): void {
  for (const node of [...graph.getAllNodes()]) {
    const names = Object.keys(node.boundVariables).filter((key) => node.boundVariables[key] === variableId)
    if (names.length === 0) continue
    const bindings = emptyDict<string>()
    for (const key of Object.keys(node.boundVariables)) if (!names.includes(key)) bindings[key] = node.boundVariables[key] as string
    writeBindings(graph, node.id, bindings)
  }
}
