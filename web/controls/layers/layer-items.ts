// The light mirror of a page's node tree that the layer tree shows, and its visible rows.
import { shallowReactive } from 'vue'
import type { LayoutMode, SceneNodeType } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'

/** The fields a row shows; a change of only these patches the item in place. */
export const LAYER_ITEM_FIELDS = ['name', 'type', 'layoutMode', 'visible', 'locked'] as const

export interface LayerItem {
  id: string
  name: string
  type: SceneNodeType
  layoutMode: LayoutMode
  visible: boolean
  locked: boolean
  /** Present when the node has child ids, even when every child is internal. */
  children?: LayerItem[]
}

export interface LayerRow {
  node: LayerItem
  level: number
  hasChildren: boolean
}

export interface LayerMirror {
  items: LayerItem[]
  byId: Map<string, LayerItem>
}

/**
 * The page's children as items. Items are shallowly reactive so that a patched name or flag
 * re-renders its row alone. Missing and internal-only nodes are left out with their subtrees.
 */
export function buildLayerItems(graph: SceneGraph, pageId: string): LayerMirror {
  const byId = new Map<string, LayerItem>()
  const seen = new Set<string>([pageId])
  const build = (childIds: readonly string[]): LayerItem[] => {
    const items: LayerItem[] = []
    for (const id of childIds) {
      const node = graph.getNode(id)
      if (!node || node.internalOnly || seen.has(id)) continue
      seen.add(id)
      const item: LayerItem = shallowReactive({ id, name: node.name, type: node.type, layoutMode: node.layoutMode, visible: node.visible, locked: node.locked })
      if (node.childIds.length > 0) item.children = build(node.childIds)
      byId.set(id, item)
      items.push(item)
    }
    return items
  }
  return { items: build(graph.getNode(pageId)?.childIds ?? []), byId }
}

/** Depth-first, first child first, descending only into expanded items. */
export function visibleLayerRows(items: readonly LayerItem[], expanded: ReadonlySet<string>): LayerRow[] {
  const rows: LayerRow[] = []
  const walk = (list: readonly LayerItem[], level: number): void => {
    for (const node of list) {
      const children = node.children ?? []
      rows.push({ node, level, hasChildren: children.length > 0 })
      if (children.length > 0 && expanded.has(node.id)) walk(children, level + 1)
    }
  }
  walk(items, 1)
  return rows
}

/** The ancestors of a node strictly between it and the page, nearest first. */
export function ancestorsBelowPage(graph: SceneGraph, id: string, pageId: string): string[] {
  const ancestors: string[] = []
  const seen = new Set<string>([id])
  for (let parentId = graph.getNode(id)?.parentId ?? null; parentId !== null && parentId !== pageId && !seen.has(parentId); ) {
    const parent = graph.getNode(parentId)
    if (!parent || parent.type === 'CANVAS') break
    seen.add(parentId)
    ancestors.push(parentId)
    parentId = parent.parentId
  }
  return ancestors
}
