// The part of a retained backing that a scene's changes reached: where the changed top-level children were
// drawn and where they are now, in the backing's pixels, with every child drawn there.
import type { BackingGeometry } from './scene-backing'
import { overlaps, unionBounds, type Bounds } from './scene-chunk'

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
