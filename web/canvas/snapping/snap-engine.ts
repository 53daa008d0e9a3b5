// Pulls a moving box onto nearby lines: geometry vertices, guides and grid lines, sibling edges and
// centres, whole canvas units. Everything here is in absolute canvas coordinates.
import type { SnappingPreferences } from '../../model/editor/editor-state'
import type { Rect } from '../../model/graph/nodes/basic-types'

export type SnapAxis = 'x' | 'y'
export type SnapKind = 'canvas-guide' | 'layout-guide' | 'geometry'

export type SnapGuide = {
  axis: SnapAxis
  position: number
  from: number
  to: number
  kind?: SnapKind
}

/** An other box: its id, its absolute box and the rotation it is turned by about its centre. */
export interface SnapBox extends Rect {
  id: string
  rotation?: number
}

export interface SnapResult {
  correction: { x: number; y: number }
  guides: SnapGuide[]
}

const SNAP_PIXELS = 5
const MIN_ZOOM = 2 ** -52

export function snapThreshold(zoom: number): number {
  return SNAP_PIXELS / Math.max(zoom, MIN_ZOOM)
}

/** The axis-aligned box around a box turned about its centre. */
export function rotatedBox(box: Rect & { rotation?: number }): Rect {
  if (!box.rotation) return { x: box.x, y: box.y, width: box.width, height: box.height }
  const radians = (box.rotation * Math.PI) / 180
  const cos = Math.abs(Math.cos(radians))
  const sin = Math.abs(Math.sin(radians))
  const width = box.width * cos + box.height * sin
  const height = box.width * sin + box.height * cos
  return { x: box.x + (box.width - width) / 2, y: box.y + (box.height - height) / 2, width, height }
}

const candidates = (box: Rect, axis: SnapAxis) =>
  axis === 'x' ? [box.x, box.x + box.width / 2, box.x + box.width] : [box.y, box.y + box.height / 2, box.y + box.height]

type LineMatch = { delta: number; target: SnapGuide }

function snapToLines(box: Rect, targets: readonly SnapGuide[], threshold: number): Record<SnapAxis, LineMatch | null> {
  const best: Record<SnapAxis, LineMatch | null> = { x: null, y: null }
  for (const target of targets) {
    for (const candidate of candidates(box, target.axis)) {
      const delta = target.position - candidate
      const kept = best[target.axis]
      if (Math.abs(delta) < threshold && (!kept || Math.abs(delta) < Math.abs(kept.delta))) best[target.axis] = { delta, target }
    }
  }
  return best
}

/** Every aligned box at the best distance shows its guide; a strictly nearer one drops the others. */
export function snapToObjects(movingIds: readonly string[], box: Rect, others: readonly SnapBox[], threshold = SNAP_PIXELS) {
  const excluded = new Set(movingIds)
  const result = { dx: 0, dy: 0, guides: [] as SnapGuide[] }
  const best: Record<SnapAxis, number> = { x: Infinity, y: Infinity }
  const consider = (axis: SnapAxis, delta: number, guide: SnapGuide) => {
    if (!(Math.abs(delta) < threshold) || Math.abs(delta) > best[axis]) return
    if (Math.abs(delta) < best[axis]) {
      best[axis] = Math.abs(delta)
      result.guides = result.guides.filter((kept) => kept.axis !== axis)
      if (axis === 'x') result.dx = delta
      else result.dy = delta
    }
    result.guides.push(guide)
  }
  const left = box.x, right = box.x + box.width, top = box.y, bottom = box.y + box.height
  for (const other of others) {
    if (excluded.has(other.id)) continue
    const o = rotatedBox(other)
    const oRight = o.x + o.width, oBottom = o.y + o.height
    const xPairs: [number, number][] = [[left, o.x], [left, oRight], [right, o.x], [right, oRight], [left + box.width / 2, o.x + o.width / 2]]
    const yPairs: [number, number][] = [[top, o.y], [top, oBottom], [bottom, o.y], [bottom, oBottom], [top + box.height / 2, o.y + o.height / 2]]
    for (const [mine, theirs] of xPairs) {
      consider('x', theirs - mine, { axis: 'x', position: theirs, from: Math.min(top, o.y), to: Math.max(bottom, oBottom) })
    }
    for (const [mine, theirs] of yPairs) {
      consider('y', theirs - mine, { axis: 'y', position: theirs, from: Math.min(left, o.x), to: Math.max(right, oRight) })
    }
  }
  return result
}

function pixelGrid(box: Rect, threshold: number) {
  const round = (value: number) => Math.floor(value + 0.5)
  const X = round(box.x), Y = round(box.y)
  const rx = X - box.x, ry = Y - box.y
  const counts = (delta: number) => Math.abs(delta) < threshold
  return {
    x: counts(rx) ? { delta: rx, guide: { axis: 'x', position: X, from: box.y, to: box.y + box.height } as SnapGuide } : null,
    y: counts(ry) ? { delta: ry, guide: { axis: 'y', position: Y, from: box.x, to: box.x + box.width } as SnapGuide } : null,
  }
}

/** Guides with the same axis and position become one covering them all, in place of the first. */
function mergeGuides(guides: readonly SnapGuide[]): SnapGuide[] {
  const merged: SnapGuide[] = []
  for (const guide of guides) {
    const same = merged.find((kept) => kept.axis === guide.axis && kept.position === guide.position)
    if (!same) merged.push({ ...guide })
    else {
      same.from = Math.min(same.from, guide.from)
      same.to = Math.max(same.to, guide.to)
    }
  }
  return merged
}

export interface SnapContext {
  zoom: number
  snappingPreferences: SnappingPreferences
}

/** Per axis the geometry match wins, then a line, then an object, then the pixel grid. */
export function snapMovingRect(
  movingIds: readonly string[],
  box: Rect,
  others: readonly SnapBox[],
  context: SnapContext,
  lineTargets: readonly SnapGuide[] = [],
  geometryTargets: readonly SnapGuide[] = [],
): SnapResult {
  const threshold = snapThreshold(context.zoom)
  const preferences = context.snappingPreferences
  const geometry = snapToLines(box, geometryTargets, threshold)
  const lines = snapToLines(box, lineTargets, threshold)
  const objects = preferences.objects ? snapToObjects(movingIds, box, others, threshold) : { dx: 0, dy: 0, guides: [] }
  const pixels = preferences.pixelGrid ? pixelGrid(box, threshold) : { x: null, y: null }
  const correction = { x: 0, y: 0 }
  const guides: SnapGuide[] = []
  for (const axis of ['x', 'y'] as const) {
    const objectGuides = objects.guides.filter((guide) => guide.axis === axis)
    const g = geometry[axis], l = lines[axis], p = pixels[axis]
    correction[axis] = g?.delta ?? l?.delta ?? (objectGuides.length > 0 ? (axis === 'x' ? objects.dx : objects.dy) : (p?.delta ?? 0))
    if (g) guides.push(g.target)
    if (l && !g) guides.push(l.target)
    if (!g && !l) guides.push(...objectGuides)
    if (p && !g && !l && objectGuides.length === 0) guides.push(p.guide)
  }
  return { correction, guides: mergeGuides(guides) }
}
