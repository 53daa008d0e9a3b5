// The part of a retained backing that a scene's changes reached: where the changed top-level children were
// drawn and where they are now, in the backing's pixels, with every child drawn there.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { BackingGeometry, SceneBacking, SceneVersions } from './scene-backing'
import { isVisibleNode, overlaps, someVisibleDescendant, subtreeContent, unionBounds, type Bounds } from './scene-chunk'

/** The part of a backing past which mending it costs about what a new one does. */
const MENDED_SHARE = 0.25

/** Where each top-level child was drawn, in page space; null for a child that drew nothing. */
export type ChildBounds = Map<string, Bounds | null>

export interface Damage {
  /** The backing's pixels to draw again. */
  left: number
  top: number
  right: number
  bottom: number
  /** The same area in page space. */
  world: { x: number; y: number; w: number; h: number }
  /** The children drawn there, in the page's order. */
  childIds: string[]
}

/**
 * The area to draw again: "none" when no change reaches the backing's pixels, null when the area
 * passes `maxShare` of the backing (drawing it all again costs about as much).
 */
export function damagedArea(
  geometry: BackingGeometry,
  drawn: ChildBounds,
  changed: ReadonlySet<string>,
  childIds: readonly string[],
  boundsOf: (id: string) => Bounds | null,
  maxShare: number,
): Damage | 'none' | null {
  let reached: Bounds | null = null
  for (const id of changed) reached = unionBounds(unionBounds(reached, drawn.get(id) ?? null), boundsOf(id))
  if (!reached) return 'none'
  const { panX, panY, zoom, dpr } = geometry
  const pixelWidth = Math.ceil(geometry.width * dpr)
  const pixelHeight = Math.ceil(geometry.height * dpr)
  // A pixel more on each side for antialiased edges.
  const left = Math.max(0, Math.floor((reached.minX * zoom + panX) * dpr) - 1)
  const top = Math.max(0, Math.floor((reached.minY * zoom + panY) * dpr) - 1)
  const right = Math.min(pixelWidth, Math.ceil((reached.maxX * zoom + panX) * dpr) + 1)
  const bottom = Math.min(pixelHeight, Math.ceil((reached.maxY * zoom + panY) * dpr) + 1)
  if (right <= left || bottom <= top) return 'none'
  if ((right - left) * (bottom - top) > maxShare * pixelWidth * pixelHeight) return null
  const x = (left / dpr - panX) / zoom
  const y = (top / dpr - panY) / zoom
  const world = { x, y, w: (right - left) / dpr / zoom, h: (bottom - top) / dpr / zoom }
  const area: Bounds = { minX: world.x, minY: world.y, maxX: world.x + world.w, maxY: world.y + world.h }
  const within = childIds.filter((id) => {
    const bounds = changed.has(id) || !drawn.has(id) ? boundsOf(id) : drawn.get(id)!
    return !!bounds && overlaps(bounds, area)
  })
  return { left, top, right, bottom, world, childIds: within }
}

/** A top-level child's drawing in page space, with its whole visible subtree. */
export function childBounds(graph: SceneGraph, id: string) {
  const node = graph.getNode(id)
  return node ? subtreeContent(node, graph).bounds : null
}

/** `childBounds` of a node that is a child of the page; null for one that is gone or lies elsewhere. */
function pageChildBounds(graph: SceneGraph, pageId: string, id: string) {
  return graph.getNode(id)?.parentId === pageId ? childBounds(graph, id) : null
}

/**
 * The part of the backing that the `reached` children reach, or null where it cannot be drawn again
 * in part: past the share, or holding a background blur, which would blur only what the part holds.
 */
export function reachedArea(graph: SceneGraph, versions: SceneVersions, backing: SceneBacking, reached: ReadonlySet<string>): Damage | 'none' | null {
  const childIds = graph.getNode(versions.pageId)?.childIds ?? []
  const area = damagedArea(backing, backing.bounds, reached, childIds, (id) => pageChildBounds(graph, versions.pageId, id), MENDED_SHARE)
  return area && area !== 'none' && area.childIds.some((id) => holdsBackgroundBlur(graph, id)) ? null : area
}

const blurs = (node: SceneNode) => node.effects.some((effect) => effect.visible && effect.type === 'BACKGROUND_BLUR')

/** Whether a visible background blur lies in the node's visible subtree; found without measuring the subtree. */
function holdsBackgroundBlur(graph: SceneGraph, id: string): boolean {
  const node = graph.getNode(id)
  return isVisibleNode(node) && (blurs(node) || someVisibleDescendant(node, graph, blurs))
}
