import type { Color } from '../../model/graph/nodes/basic-types'
import { hasKey } from '../../model/graph/nodes/dict'
import type { Fill, Stroke } from '../../model/graph/nodes/paint-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { fillBindingKey, strokeBindingKey } from './pen-paints'
import type { PenVariables } from './pen-variables'

function recoloured<T extends Fill | Stroke>(paints: readonly T[], key: (index: number) => string, colorOf: (key: string) => Color | undefined): T[] | undefined {
  let changed = false
  const next = paints.map((paint, index) => {
    const color = colorOf(key(index))
    if (!color) return paint
    changed = true
    return { ...paint, color: { r: color.r, g: color.g, b: color.b, a: 1 }, opacity: color.a }
  })
  return changed ? next : undefined
}

/**
 * Gives every bound fill and stroke its variable's colour in the mode chosen where the node sits
 * (itself, else its nearest ancestor with a theme, else the first mode): instances copied from a
 * component drawn in another theme take their own.
 */
export function applyThemeColors(graph: SceneGraph, variables: PenVariables): void {
  const collectionId = variables.collection.id
  const stack = [{ id: graph.rootId, modeId: variables.collection.defaultModeId }]
  const seen = new Set<string>()
  while (stack.length > 0) {
    const { id, modeId: inherited } = stack.pop() as { id: string; modeId: string }
    const node = graph.getNode(id)
    if (!node || seen.has(id)) continue
    seen.add(id)
    const modeId = hasKey(node.variableModes, collectionId) ? (node.variableModes[collectionId] as string) : inherited
    const colorOf = (key: string) => {
      const variable = hasKey(node.boundVariables, key) ? graph.variables.get(node.boundVariables[key] as string) : undefined
      return variable?.type === 'COLOR' ? (variables.valueOf(variable, modeId) as Color) : undefined
    }
    const fills = recoloured(node.fills, fillBindingKey, colorOf)
    const strokes = recoloured(node.strokes, strokeBindingKey, colorOf)
    if (fills || strokes) graph.updateNode(id, { ...(fills ? { fills } : {}), ...(strokes ? { strokes } : {}) })
    for (const childId of node.childIds) stack.push({ id: childId, modeId })
  }
}
