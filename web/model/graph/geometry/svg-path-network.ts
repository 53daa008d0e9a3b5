// SVG path data as a vector network: the path library makes it absolute and expands shorthands and
// arcs; what is left (M, L, H, V, C, Q, Z) becomes vertices shared by exact coordinates and segments.
import svgpath from 'svgpath'
import type { Point } from '../nodes/basic-types'
import type { VectorNetwork, VectorSegment, WindingRule } from '../nodes/vector-types'

export type PathWindingRule = WindingRule | 'NONE'

export type StrictPathResult = { ok: true; network: VectorNetwork } | { ok: false; error: string }

type PathSegment = [string, ...number[]]

/** The library's parsed form; `err` and `segments` are public fields its typings leave out. */
interface ParsedPath {
  err: string
  segments: PathSegment[]
  abs(): ParsedPath
  unshort(): ParsedPath
  unarc(): ParsedPath
}

const CLOSE_TOLERANCE = 0.001
const STRICT_COMMANDS: ReadonlySet<string> = new Set(['M', 'L', 'Q', 'C', 'Z'])

function parse(d: string): ParsedPath {
  return svgpath(typeof d === 'string' ? d : '') as unknown as ParsedPath
}

interface Subpath {
  loop: number[]
  closed: boolean
}

class NetworkBuilder {
  readonly vertices: Point[] = []
  readonly segments: VectorSegment[] = []
  readonly subpaths: Subpath[] = []
  private readonly indexOf = new Map<string, number>()
  private current: Subpath | null = null
  private start = 0
  private at = 0

  vertex(x: number, y: number): number {
    const key = `${x} ${y}`
    let index = this.indexOf.get(key)
    if (index === undefined) {
      index = this.vertices.push({ x, y }) - 1
      this.indexOf.set(key, index)
    }
    return index
  }

  moveTo(x: number, y: number): void {
    this.at = this.start = this.vertex(x, y)
    this.current = null
  }

  /** A segment from the current point; its tangents are offsets of the control points from the ends. */
  segmentTo(x: number, y: number, tangentStart: Point = { x: 0, y: 0 }, tangentEnd: Point = { x: 0, y: 0 }): void {
    if (!this.current) {
      // Drawing on after a close starts a new subpath at the closed one's start.
      this.current = { loop: [], closed: false }
      this.subpaths.push(this.current)
    }
    const end = this.vertex(x, y)
    this.current.loop.push(this.segments.push({ start: this.at, end, tangentStart, tangentEnd }) - 1)
    this.at = end
  }

  point(index: number): Point {
    return this.vertices[index] as Point
  }

  /** Where the pen is; the origin before the first move. */
  here(): Point {
    return this.vertices.length > 0 ? this.point(this.at) : { x: 0, y: 0 }
  }

  close(): void {
    const from = this.point(this.at)
    const to = this.point(this.start)
    if (Math.abs(from.x - to.x) > CLOSE_TOLERANCE || Math.abs(from.y - to.y) > CLOSE_TOLERANCE) this.segmentTo(to.x, to.y)
    if (this.current) this.current.closed = true
    this.current = null
    this.at = this.start
  }
}

function build(parsed: ParsedPath, rule: PathWindingRule, keepOpenSubpaths: boolean): VectorNetwork {
  const builder = new NetworkBuilder()
  for (const [command, ...args] of parsed.abs().unshort().unarc().segments) {
    const here = builder.here()
    const n = (k: number) => args[k] as number
    if (command === 'M') builder.moveTo(n(0), n(1))
    else if (command === 'L') builder.segmentTo(n(0), n(1))
    else if (command === 'H') builder.segmentTo(n(0), here.y)
    else if (command === 'V') builder.segmentTo(here.x, n(0))
    else if (command === 'C') builder.segmentTo(n(4), n(5), { x: n(0) - here.x, y: n(1) - here.y }, { x: n(2) - n(4), y: n(3) - n(5) })
    else if (command === 'Q') {
      const [qx, qy, x, y] = [n(0), n(1), n(2), n(3)]
      builder.segmentTo(x, y, { x: ((qx - here.x) * 2) / 3, y: ((qy - here.y) * 2) / 3 }, { x: ((qx - x) * 2) / 3, y: ((qy - y) * 2) / 3 })
    } else if (command === 'Z' || command === 'z') builder.close()
  }
  const loops = builder.subpaths.filter((subpath) => subpath.loop.length > 0 && (subpath.closed || keepOpenSubpaths)).map((subpath) => subpath.loop)
  return {
    vertices: builder.vertices,
    segments: builder.segments,
    regions: rule === 'NONE' || loops.length === 0 ? [] : [{ windingRule: rule, loops }],
  }
}

/**
 * The network of SVG path data. Closed subpaths with segments become the loops of one region with
 * the rule (none for `NONE`); data that does not parse gives an empty network.
 */
export function svgPathToVectorNetwork(d: string, windingRule: PathWindingRule = 'NONZERO'): VectorNetwork {
  const parsed = parse(d)
  if (parsed.err) return { vertices: [], segments: [], regions: [] }
  return build(parsed, windingRule, false)
}

/**
 * Path data written only with the absolute commands M, L, Q, C and Z (a leading relative move
 * counts as M); open subpaths are loops of the region too.
 */
export function parseSvgPathStrict(d: string, windingRule: PathWindingRule): StrictPathResult {
  const parsed = parse(d)
  if (parsed.err) return { ok: false, error: parsed.err }
  // The library already reads a leading "m" as "M", as the SVG grammar does.
  const refused = parsed.segments.find(([command]) => !STRICT_COMMANDS.has(command))
  if (refused) return { ok: false, error: `Unsupported path command ${refused[0]}` }
  return { ok: true, network: build(parsed, windingRule, true) }
}
