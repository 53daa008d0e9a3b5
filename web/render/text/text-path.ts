// Text set on a path: the path as SVG data in the node's box, its arc-length samples, nearest points, the box
// that best matches the file's glyph positions, and a band polygon around the text for hit testing and outlines.
import { svgPathProperties } from 'svg-path-properties'
import type { Rect } from '../../model/graph/nodes/basic-types'
import type { DerivedTextGlyph, TextPathData } from '../../model/graph/nodes/text-types'

type PathMeasurer = InstanceType<typeof svgPathProperties>

export interface SampledTextPath {
  measurer: PathMeasurer
  xs: Float64Array
  ys: Float64Array
  cum: Float64Array
  length: number
  closed: boolean
}

export interface PathPoint {
  x: number
  y: number
  /** Unit tangent. */
  tx: number
  ty: number
  s: number
}

type Glyph = Pick<DerivedTextGlyph, 'x' | 'y' | 'fontSize' | 'rotation'>

const MIN_SAMPLES = 64
const MAX_SAMPLES = 2048

const round = (value: number) => Math.round(value * 1e6) / 1e6

export function textPathSvgData(data: Pick<TextPathData, 'network' | 'normalizedSize'>, box: Rect): string | undefined {
  const { x: nx, y: ny } = data.normalizedSize ?? { x: 0, y: 0 }
  if (!(nx > 0) || !(ny > 0)) return undefined
  const sx = box.width / nx
  const sy = box.height / ny
  const px = (x: number) => round(box.x + x * sx)
  const py = (y: number) => round(box.y + y * sy)
  const parts: string[] = []
  let last: { x: number; y: number } | undefined
  for (const segment of data.network?.segments ?? []) {
    const start = data.network.vertices[segment.start]
    const end = data.network.vertices[segment.end]
    if (!start || !end) return undefined
    if (!last || last.x !== start.x || last.y !== start.y) parts.push(`M${px(start.x)} ${py(start.y)}`)
    const c1 = { x: start.x + (segment.tangentStart?.x ?? 0), y: start.y + (segment.tangentStart?.y ?? 0) }
    const c2 = { x: end.x + (segment.tangentEnd?.x ?? 0), y: end.y + (segment.tangentEnd?.y ?? 0) }
    parts.push(`C${px(c1.x)} ${py(c1.y)} ${px(c2.x)} ${py(c2.y)} ${px(end.x)} ${py(end.y)}`)
    last = end
  }
  return parts.length > 0 ? parts.join(' ') : undefined
}

export function sampleTextPath(svgData: string | undefined): SampledTextPath | undefined {
  if (!svgData) return undefined
  let measurer: PathMeasurer
  let length: number
  try {
    measurer = new svgPathProperties(svgData)
    length = measurer.getTotalLength()
  } catch {
    return undefined
  }
  if (!(length > 0) || !Number.isFinite(length)) return undefined
  const first = measurer.getPointAtLength(0)
  const end = measurer.getPointAtLength(length)
  const closed = Math.hypot(end.x - first.x, end.y - first.y) <= length / 1024 + 0.000001
  const steps = Math.min(MAX_SAMPLES, Math.max(MIN_SAMPLES, Math.ceil(2 * length)))
  const xs = new Float64Array(steps + 1)
  const ys = new Float64Array(steps + 1)
  const cum = new Float64Array(steps + 1)
  for (let k = 0; k <= steps; k++) {
    const s = (length * k) / steps
    const point = measurer.getPointAtLength(s)
    xs[k] = point.x
    ys[k] = point.y
    cum[k] = s
  }
  return { measurer, xs, ys, cum, length, closed }
}

export function pointAtLength(path: SampledTextPath, s: number): PathPoint {
  const length = path.length
  const at = path.closed ? ((s % length) + length) % length : Math.min(length, Math.max(0, Number.isFinite(s) ? s : 0))
  const point = path.measurer.getPointAtLength(at)
  const tangent = path.measurer.getTangentAtLength(at)
  const norm = Math.hypot(tangent.x, tangent.y)
  return norm > 0 ? { x: point.x, y: point.y, tx: tangent.x / norm, ty: tangent.y / norm, s: at } : { x: point.x, y: point.y, tx: 1, ty: 0, s: at }
}

function nearestSample(xs: Float64Array, ys: Float64Array, x: number, y: number, map?: (k: number) => { x: number; y: number }): number {
  let best = 0
  let bestDistance = Infinity
  for (let k = 0; k < xs.length; k++) {
    const point = map ? map(k) : { x: xs[k]!, y: ys[k]! }
    const distance = (point.x - x) ** 2 + (point.y - y) ** 2
    if (distance < bestDistance) {
      bestDistance = distance
      best = k
    }
  }
  return best
}

export function nearestPointOnPath(path: SampledTextPath, x: number, y: number): PathPoint {
  const k = nearestSample(path.xs, path.ys, x, y)
  const sample = pointAtLength(path, path.cum[k]!)
  const along = (x - sample.x) * sample.tx + (y - sample.y) * sample.ty
  return pointAtLength(path, path.cum[k]! + along)
}

const MAX_FIT_ITERATIONS = 8
const fits = new WeakMap<readonly Glyph[], Map<string, Rect>>()

/** The box, scaled about its centre and moved, whose path best passes through the glyph origins (least squares). */
export function fitTextPathBox(data: Pick<TextPathData, 'network' | 'normalizedSize'>, box: Rect, glyphs: readonly Glyph[]): Rect {
  const key = `${box.x},${box.y},${box.width},${box.height}`
  const cached = fits.get(glyphs)?.get(key)
  if (cached) return cached
  const path = sampleTextPath(textPathSvgData(data, box))
  let fitted = box
  if (path && glyphs.length > 0) {
    const cx = box.x + box.width / 2
    const cy = box.y + box.height / 2
    let c = 1
    let tx = 0
    let ty = 0
    for (let iteration = 0; iteration < MAX_FIT_ITERATIONS; iteration++) {
      const transformed = (k: number) => ({ x: cx + c * (path.xs[k]! - cx) + tx, y: cy + c * (path.ys[k]! - cy) + ty })
      const pairs = glyphs.map((glyph) => {
        const k = nearestSample(path.xs, path.ys, glyph.x, glyph.y, transformed)
        return { ux: path.xs[k]! - cx, uy: path.ys[k]! - cy, vx: glyph.x - cx, vy: glyph.y - cy }
      })
      const mean = (pick: (pair: (typeof pairs)[number]) => number) => pairs.reduce((sum, pair) => sum + pick(pair), 0) / pairs.length
      const [mux, muy, mvx, mvy] = [mean((p) => p.ux), mean((p) => p.uy), mean((p) => p.vx), mean((p) => p.vy)]
      const variance = mean((p) => (p.ux - mux) ** 2 + (p.uy - muy) ** 2)
      const covariance = mean((p) => (p.ux - mux) * (p.vx - mvx) + (p.uy - muy) * (p.vy - mvy))
      const nextC = variance < 0.000001 ? c : Math.min(2, Math.max(0.5, covariance / variance))
      const nextTx = mvx - nextC * mux
      const nextTy = mvy - nextC * muy
      const settled = Math.abs(nextC - c) < 0.0001 && Math.abs(nextTx - tx) < 0.05 && Math.abs(nextTy - ty) < 0.05
      c = nextC
      tx = nextTx
      ty = nextTy
      if (settled) break
    }
    fitted = { x: cx + c * (box.x - cx) + tx, y: cy + c * (box.y - cy) + ty, width: c * box.width, height: c * box.height }
  }
  let byBox = fits.get(glyphs)
  if (!byBox) fits.set(glyphs, (byBox = new Map()))
  byBox.set(key, fitted)
  return fitted
}

/** The arc interval the glyphs cover; on a closed path the complement of the largest gap between them. */
export function coveredInterval(positions: readonly number[], length: number, closed: boolean): [number, number] {
  const sorted = [...positions].sort((a, b) => a - b)
  const first = sorted[0]!
  const last = sorted.at(-1)!
  if (!closed || sorted.length < 2) return [first, last]
  let gap = length - last + first
  let interval: [number, number] = [first, last]
  for (let i = 0; i + 1 < sorted.length; i++) {
    const between = sorted[i + 1]! - sorted[i]!
    if (between > gap) {
      gap = between
      interval = [sorted[i + 1]!, sorted[i]! + length]
    }
  }
  return interval
}

const STATIONS = 48
const OUTER = 0.72
const INNER = 0.14
const MARGIN = 0.3

/** A closed polygon around text on a path, as flat x, y coordinates: the outer edge forward, the inner one back. */
export function textPathOutline(data: Pick<TextPathData, 'network' | 'normalizedSize'>, box: Rect, glyphs: readonly Glyph[], sampled?: SampledTextPath): number[] | undefined {
  const path = sampled ?? sampleTextPath(textPathSvgData(data, box))
  if (!path || glyphs.length === 0) return undefined
  const size = glyphs.reduce((most, glyph) => Math.max(most, glyph.fontSize), 0)
  if (!(size > 0)) return undefined
  const placed = glyphs.map((glyph) => ({ s: nearestPointOnPath(path, glyph.x, glyph.y).s, upX: -Math.sin(glyph.rotation), upY: -Math.cos(glyph.rotation) }))
  const [a, b] = coveredInterval(
    placed.map((glyph) => glyph.s),
    path.length,
    path.closed,
  )
  const start = a - MARGIN * size
  const span = Math.min(b + MARGIN * size - start, path.length)
  if (!(span > 0)) return undefined
  const arcDistance = (s: number, t: number) => {
    const direct = Math.abs(s - t)
    return path.closed ? Math.min(direct, path.length - direct) : direct
  }
  const outer: number[] = []
  const inner: number[] = []
  for (let k = 0; k <= STATIONS; k++) {
    const point = pointAtLength(path, start + (span * k) / STATIONS)
    let nx = -point.ty
    let ny = point.tx
    const nearest = placed.reduce((best, glyph) => (arcDistance(glyph.s, point.s) < arcDistance(best.s, point.s) ? glyph : best))
    if (nx * nearest.upX + ny * nearest.upY < 0) {
      nx = -nx
      ny = -ny
    }
    outer.push(point.x + OUTER * size * nx, point.y + OUTER * size * ny)
    inner.push(point.x - INNER * size * nx, point.y - INNER * size * ny)
  }
  const backward: number[] = []
  for (let i = inner.length - 2; i >= 0; i -= 2) backward.push(inner[i]!, inner[i + 1]!)
  return [...outer, ...backward]
}
