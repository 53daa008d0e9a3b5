// Nodes as plain records for a clipboard payload: every field with its value, overrides in their
// serialised form, byte arrays as lists of numbers, children nested. Recorded pictures are never
// written: a reader rebuilds them, and one from outside could show anything. Paints bound to variables carry
// the variables' colours.
import { serializeInstanceOverrides } from '../../model/graph/components/instance-overrides'
import { boundPaintColors } from '../../model/graph/variables/bound-paint-colors'
import type { Color } from '../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'

const LEFT_OUT: ReadonlySet<string> = new Set(['id', 'parentId', 'childIds', 'textPicture', 'source'])

function plain(value: unknown): unknown {
  if (value instanceof Uint8Array) return Array.from(value)
  if (value instanceof Map) return [...value].map(([key, entry]) => [key, plain(entry)])
  if (Array.isArray(value)) return value.map(plain)
  if (value !== null && typeof value === 'object') {
    return Object.fromEntries(Object.entries(value).map(([key, entry]) => [key, plain(entry)]))
  }
  return value
}

/** One node and its descendants as a payload record; its id stays so that references among copied nodes hold. */
export function payloadRecord(graph: SceneGraph, node: SceneNode): Record<string, unknown> {
  const record: Record<string, unknown> = { id: node.id }
  for (const [key, value] of Object.entries(node)) {
    if (LEFT_OUT.has(key)) continue
    record[key] = key === 'instanceOverrides' ? serializeInstanceOverrides(node.instanceOverrides) : plain(value)
  }
  // A paint bound to a variable carries the variable's colour: pasted where the variable is not, it shows that.
  for (const { list, index, color } of boundPaintColors(graph, node)) {
    const paint = (record[list] as { color?: Partial<Color> }[] | undefined)?.[index]
    if (paint && color) paint.color = { r: color.r, g: color.g, b: color.b, a: paint.color?.a ?? 1 }
  }
  const children = graph.getChildren(node.id)
  if (children.length > 0) record.children = children.map((child) => payloadRecord(graph, child))
  return record
}

/** The image keys the fills of the nodes and their descendants use. */
export function usedImageKeys(graph: SceneGraph, ids: readonly string[]): Set<string> {
  const keys = new Set<string>()
  const visit = (node: SceneNode | undefined) => {
    if (!node) return
    for (const fill of node.fills) if (fill.type === 'IMAGE' && fill.imageHash) keys.add(fill.imageHash)
    for (const child of node.childIds) visit(graph.getNode(child))
  }
  for (const id of ids) visit(graph.getNode(id))
  return keys
}
