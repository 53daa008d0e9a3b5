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
  /** The node has child ids, even when every child is internal. */
  hasChildIds: boolean
  /** Some child shows as a row. */
  hasChildRows: boolean
  /** The child items once built: an item's children are built when first asked for (`childrenOf`). */
  children?: LayerItem[]
}

export interface LayerRow {
  node: LayerItem
  level: number
  hasChildren: boolean
}

export interface LayerMirror {
  items: LayerItem[]
  /** The items built so far. */
  byId: Map<string, LayerItem>
  /** The item's children, built on the first call; undefined for a node without child ids. */
  childrenOf(item: LayerItem): LayerItem[] | undefined
}

/**
 * The page's children as items. Items are shallowly reactive so that a patched name or flag
 * re-renders its row alone. Missing and internal-only nodes are left out with their subtrees. Only
 * the top level is built at once: a page of tens of thousands of layers shows a few hundred rows,
 * and the items below are built as their parents are first expanded.
 */
export function buildLayerItems(graph: SceneGraph, pageId: string): LayerMirror {
  const byId = new Map<string, LayerItem>()
  const seen = new Set<string>([pageId])
  const shows = (id: string) => {
    const node = graph.getNode(id)
    return node !== undefined && !node.internalOnly && !seen.has(id)
  }
  const build = (childIds: readonly string[]): LayerItem[] => {
    const items: LayerItem[] = []
    for (const id of childIds) {
      if (!shows(id)) continue
      const node = graph.getNode(id)!
      seen.add(id)
      const item: LayerItem = shallowReactive({
        id, name: node.name, type: node.type, layoutMode: node.layoutMode, visible: node.visible, locked: node.locked,
        hasChildIds: node.childIds.length > 0,
        hasChildRows: node.childIds.some(shows),
      })
      byId.set(id, item)
      items.push(item)
    }
    return items
  }
  const childrenOf = (item: LayerItem): LayerItem[] | undefined => {
    if (!item.hasChildIds) return undefined
    return (item.children ??= build(graph.getNode(item.id)?.childIds ?? []))
  }
  return { items: build(graph.getNode(pageId)?.childIds ?? []), byId, childrenOf }
}

/** Depth-first, first child first, descending only into expanded items (building their children). */
export function visibleLayerRows(mirror: Pick<LayerMirror, 'items' | 'childrenOf'>, expanded: ReadonlySet<string>): LayerRow[] {
  const rows: LayerRow[] = []
  const walk = (list: readonly LayerItem[], level: number): void => {
    for (const node of list) {
      rows.push({ node, level, hasChildren: node.hasChildRows })
      if (node.hasChildRows && expanded.has(node.id)) walk(mirror.childrenOf(node) ?? [], level + 1)
    }
  }
  walk(mirror.items, 1)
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

/** Whether a node shows in the page's layer tree: it and every ancestor up to the page exist and are not internal. */
export function showsOnPage(graph: SceneGraph, id: string, pageId: string): boolean {
  const seen = new Set<string>()
  for (let at = graph.getNode(id); at && !at.internalOnly && !seen.has(at.id); at = at.parentId === null ? undefined : graph.getNode(at.parentId)) {
    if (at.parentId === pageId) return true
    seen.add(at.id)
  }
  return false
}
