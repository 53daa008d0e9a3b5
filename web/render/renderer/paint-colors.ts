// The colour a fill or stroke paints with: its bound colour variable, else its managed OKLCH colour in the
// document's colour space, else its own channels (missing ones 0, a missing alpha 1).
import type { Paint } from 'canvaskit-wasm'
import type { Color } from '../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { Fill, Stroke } from '../../model/graph/nodes/paint-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { fillColorInfo, strokeColorInfo, type ColorInfo } from '../color/color-info'
import { fillOklchAnnotation, strokeOklchAnnotation } from '../../model/graph/nodes/oklch-annotations'
import { resolveColorVariableForNode } from '../../model/graph/variables/variable-resolution'

const channel = (value: unknown, fallback: number) => (typeof value === 'number' && Number.isFinite(value) ? value : fallback)

export function plainColor(color: Partial<Color> | undefined): Color {
  return { r: channel(color?.r, 0), g: channel(color?.g, 0), b: channel(color?.b, 0), a: channel(color?.a, 1) }
}

/** Binding keys by paint index, made once: building them for every paint of every frame shows in profiles. */
const bindingKeys = { fills: [] as string[], strokes: [] as string[] }

/**
 * The colour binding key of a paint. Taken back from a record's own keys, the engine holds it as it holds property
 * names, so that looking it up in a node's bindings does not hash a fresh string for every paint of every frame.
 */
const bindingKey = (list: 'fills' | 'strokes', index: number) => (bindingKeys[list][index] ??= Object.keys({ [`${list}/${index}/color`]: true })[0]!)

function boundColor(node: SceneNode, graph: SceneGraph | undefined, list: 'fills' | 'strokes', index: number): Color | undefined {
  const key = bindingKey(list, index)
  const variableId = node.boundVariables?.[key]
  return variableId && graph ? resolveColorVariableForNode(graph, node.id, variableId) : undefined
}

const context = (graph: SceneGraph | undefined) => ({ documentColorSpace: graph?.documentColorSpace })

export function resolveFillColorInfo(fill: Fill, index: number, node: SceneNode, graph?: SceneGraph): ColorInfo {
  return fillColorInfo(fill, index, node, context(graph))
}

export function resolveStrokeColorInfo(stroke: Stroke, index: number, node: SceneNode, graph?: SceneGraph): ColorInfo {
  return strokeColorInfo(stroke, index, node, context(graph))
}

export function resolveFillColor(fill: Fill, index: number, node: SceneNode, graph?: SceneGraph): Color {
  const bound = boundColor(node, graph, 'fills', index)
  if (bound) return plainColor(bound)
  if (fillOklchAnnotation(node, index)) return resolveFillColorInfo(fill, index, node, graph).color
  return plainColor(fill.color)
}

/** Whether the paint at `index` of the list paints its own channels: no bound colour variable, no managed OKLCH colour. */
export function paintsOwnColor(node: SceneNode, list: 'fills' | 'strokes', index: number): boolean {
  const variables = node.boundVariables
  if (variables && variables[bindingKey(list, index)]) return false
  return !node.pluginData?.length || !(list === 'fills' ? fillOklchAnnotation(node, index) : strokeOklchAnnotation(node, index))
}

export function resolveStrokeColor(stroke: Stroke, index: number, node: SceneNode, graph?: SceneGraph): Color {
  const bound = boundColor(node, graph, 'strokes', index)
  if (bound) return plainColor(bound)
  if (strokeOklchAnnotation(node, index)) return resolveStrokeColorInfo(stroke, index, node, graph).color
  return plainColor(stroke.color)
}

/** A paint's effective alpha: its colour's alpha times its opacity. */
export const paintAlpha = (color: Color, opacity: number | undefined) => color.a * channel(opacity, 1)

/** Sets the paint to the colour's channels as `plainColor` reads them, at its alpha times `opacity`, kept in 0..1. */
export function setPaintColor(paint: Pick<Paint, 'setColorComponents'>, color: Partial<Color> | undefined, opacity: number | undefined): void {
  paint.setColorComponents(channel(color?.r, 0), channel(color?.g, 0), channel(color?.b, 0), Math.max(0, Math.min(1, channel(color?.a, 1) * channel(opacity, 1))))
}
