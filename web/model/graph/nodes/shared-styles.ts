import type { SharedStyleType } from './node-types'
import type { SceneGraph } from '../tree/scene-graph'

export type StyleKind = 'fill' | 'stroke' | 'text' | 'effect' | 'grid'
export type StyleLinkField = 'fillStyleId' | 'strokeStyleId' | 'textStyleId' | 'effectStyleId' | 'gridStyleId'

export interface SharedStyleEntry {
  /** The style's id: its definition node's `source.id`. */
  id: string
  nodeId: string
  name: string
  type: SharedStyleType
}

const STYLE_KINDS: Record<StyleKind, { link: StyleLinkField; type: SharedStyleType }> = {
  fill: { link: 'fillStyleId', type: 'FILL' },
  stroke: { link: 'strokeStyleId', type: 'FILL' },
  text: { link: 'textStyleId', type: 'TEXT' },
  effect: { link: 'effectStyleId', type: 'EFFECT' },
  grid: { link: 'gridStyleId', type: 'GRID' },
}

/** The node field that links a node to a style of the kind. */
export function styleLinkField(kind: StyleKind): StyleLinkField {
  return STYLE_KINDS[kind].link
}

/** The definition type of a style of the kind; stroke styles are paint styles. */
export function styleDefinitionType(kind: StyleKind): SharedStyleType {
  return STYLE_KINDS[kind].type
}

/** The style definitions of the kind, sorted by name. */
export function listSharedStyles(graph: SceneGraph, kind: StyleKind): SharedStyleEntry[] {
  const type = STYLE_KINDS[kind]?.type
  const entries: SharedStyleEntry[] = []
  for (const node of graph.getAllNodes()) {
    if (node.sharedStyleType !== type || !node.source.id) continue
    entries.push({ id: node.source.id, nodeId: node.id, name: node.name, type })
  }
  return entries.sort((a, b) => a.name.localeCompare(b.name))
}
