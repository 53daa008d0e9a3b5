// The compact JSON form of a node that tools return to the assistant.
import type { SceneNode } from '../graph/nodes/node-types'
import type { SceneGraph } from '../graph/tree/scene-graph'
import { resolveVariable } from '../graph/variables/variable-resolution'

type Summary = Record<string, unknown>

function textFields(node: SceneNode, out: Summary): void {
  const { fontFamily, fontSize, fontWeight, italic, textAlignHorizontal, textAlignVertical, textAutoResize, textDirection } = node
  Object.assign(out, { fontFamily, fontSize, fontWeight, italic, textAlignHorizontal, textAlignVertical, textAutoResize, textDirection })
  if (node.lineHeight !== null) out.lineHeight = node.lineHeight
  if (node.letterSpacing !== 0) out.letterSpacing = node.letterSpacing
  if (node.textCase !== 'ORIGINAL') out.textCase = node.textCase
  if (node.textDecoration !== 'NONE') out.textDecoration = node.textDecoration
  if (node.maxLines !== null) out.maxLines = node.maxLines
}

function bindings(node: SceneNode, graph: SceneGraph): Summary {
  const out: Summary = {}
  for (const [field, variableId] of Object.entries(node.boundVariables)) {
    const variable = graph.variables.get(variableId)
    const entry: Summary = { variableId, variableName: variable?.name ?? variableId }
    if (variable) entry.resolvedValue = resolveVariable(graph, variableId)
    out[field] = entry
  }
  return out
}

export function summarizeNode(graph: SceneGraph, id: string, maxDepth: number | undefined, depth: number, seen = new Set<string>()): Summary {
  const node = graph.getNode(id)
  if (!node) return { id, removed: true }
  seen.add(id)
  const out: Summary = { id, type: node.type, name: node.name, x: node.x, y: node.y, width: node.width, height: node.height }
  if (node.fills.length > 0) out.fills = structuredClone(node.fills)
  if (node.strokes.length > 0) out.strokes = structuredClone(node.strokes)
  if (node.effects.length > 0) out.effects = structuredClone(node.effects)
  if (node.opacity !== 1) out.opacity = node.opacity
  if (node.cornerRadius > 0) out.cornerRadius = node.cornerRadius
  if (!node.visible) out.visible = false
  if (node.text !== '') out.characters = node.text
  if (node.type === 'TEXT') textFields(node, out)
  if (node.layoutMode !== 'NONE') Object.assign(out, { layoutMode: node.layoutMode, layoutDirection: node.layoutDirection, itemSpacing: node.itemSpacing })
  if (Object.keys(node.boundVariables).length > 0) out.boundVariables = bindings(node, graph)
  const childIds = node.childIds.filter((childId) => !seen.has(childId))
  if (childIds.length > 0) {
    if (maxDepth !== undefined && depth >= maxDepth) out.childCount = childIds.length
    else out.children = childIds.map((childId) => summarizeNode(graph, childId, maxDepth, depth + 1, seen))
  }
  return out
}
