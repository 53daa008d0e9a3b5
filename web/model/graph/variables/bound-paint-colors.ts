// The colours that a node's paints take from the variables bound to them.
import type { Color } from '../nodes/basic-types'
import type { SceneNode } from '../nodes/node-types'
import type { SceneGraph } from '../tree/scene-graph'
import { resolveColorVariableForNode } from './variable-resolution'

const PAINT_PATH = /^(fills|strokes)\/(\d+)\/color$/u

export interface BoundPaintColor {
  list: 'fills' | 'strokes'
  index: number
  variableId: string
  /** The variable's colour in the mode chosen nearest to the node; absent when it does not resolve. */
  color: Color | undefined
}

/** Each paint colour of the node bound to a variable, with the colour it takes from it. */
export function boundPaintColors(graph: SceneGraph, node: SceneNode): BoundPaintColor[] {
  return Object.entries(node.boundVariables).flatMap(([path, variableId]) => {
    const match = PAINT_PATH.exec(path)
    if (!match) return []
    return [{ list: match[1] as 'fills' | 'strokes', index: Number(match[2]), variableId, color: resolveColorVariableForNode(graph, node.id, variableId) }]
  })
}
